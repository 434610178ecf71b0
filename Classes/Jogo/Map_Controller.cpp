/*
 * Builds a phase's track row by row and appends it to the shared grid. create() resets the grid
 * and row counter, picks the level's substitution map, lays the opening and fills it up through
 * criaBlocoLinhaAleatorio(), which takes a block from a shuffled bag or draws a random row.
 * criaLinha() checks the row number against the phase's goal and hands over to criaLinhaVisual()
 * or the finish; abstract codes become the level's concrete ones before tiles are built.
 * Ex_Linha_Maxima_Atual numbers the next row and decides its width, while _passagens carries the
 * open columns from row to row.
 */
#include "Jogo/Map_Controller.h"

#include <algorithm>
#include <string_view>

#include "Configs.h"
#include "Jogo/Tile_Areia.h"
#include "Jogo/Tile_Aviso_Areia.h"
#include "Jogo/Tile_Aviso_Buraco.h"
#include "Jogo/Tile_Aviso_Cola.h"
#include "Jogo/Tile_Aviso_Estrela.h"
#include "Jogo/Tile_Aviso_Gelo.h"
#include "Jogo/Tile_Aviso_Lava.h"
#include "Jogo/Tile_Aviso_Normais.h"
#include "Jogo/Tile_Aviso_Presente.h"
#include "Jogo/Tile_Aviso_Reverse.h"
#include "Jogo/Tile_Aviso_Tempo.h"
#include "Jogo/Tile_Bloqueio_Arvore.h"
#include "Jogo/Tile_Bloqueio_Cactus.h"
#include "Jogo/Tile_Bloqueio_Pedra.h"
#include "Jogo/Tile_Buraco.h"
#include "Jogo/Tile_Cola.h"
#include "Jogo/Tile_Estrela.h"
#include "Jogo/Tile_Final.h"
#include "Jogo/Tile_Gelo.h"
#include "Jogo/Tile_Lava.h"
#include "Jogo/Tile_Normal.h"
#include "Jogo/Tile_Placa.h"
#include "Jogo/Tile_Presente.h"
#include "Jogo/Tile_Reverse.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/sprite.h"

namespace {

constexpr int kLinhasDoInicio = 9;
constexpr int kLinhasFinais = 7;
// Worlds 0 and 1 lay their later phases from a second substitution map.
constexpr int kMundosComSegundoMapa = 2;
constexpr int kUltimoBotaoDoPrimeiroMapa = 4;
// A random line may hold a present only after this many rows without one.
constexpr int kLinhasEntrePresentes = 15;

constexpr const char* kMisturado = "MISTURADO";
constexpr const char* kChao = "T_01";
constexpr const char* kBloqueio = "T_50";
constexpr const char* kBuraco = "T_13";
constexpr const char* kChaoDeReserva = "T_03";
constexpr const char* kArvore = "T_51";

// The abstract families in the order of the pre-selection draws.
constexpr std::array<const char*, 5> kAbstratos = {"T_10", "T_01", "T_20", "T_30", "T_50"};
// Place of T_50 in kAbstratos and so in _preSelecao, which shares its order; reordering the
// families means changing this too.
constexpr size_t kIndiceBloqueio = 4;

// Ground drawn when the level map has no "T_01" list: 1, 2 or 3.
constexpr std::array<const char*, 3> kChaosDeReserva = {"T_02", "T_05", "T_04"};

using FabricaSemChao = Tile_Base* (*)(int, int, engine::Sprite*, engine::Node*);
using FabricaNoChao = Tile_Base* (*)(int, int, engine::Sprite*, engine::Node*, const std::string&);

// At most one factory is set per code. With both null the code is a ground, built as a
// Tile_Normal.
struct TipoDeTile {
    std::string_view codigo;
    FabricaSemChao semChao;
    FabricaNoChao noChao;
};

template <typename T>
Tile_Base* fabricaSemChao(int linha, int coluna, engine::Sprite* base, engine::Node* trilha) {
    return T::create(linha, coluna, base, trilha);
}

template <typename T>
Tile_Base* fabricaNoChao(int linha, int coluna, engine::Sprite* base, engine::Node* trilha,
                         const std::string& chao) {
    return T::create(linha, coluna, base, trilha, chao);
}

// Ground codes (no factory here) build a ground tile of their own code; the kinds standing on
// the ground are given the row's ground code.
constexpr std::array<TipoDeTile, 26> kTipos = {{
    {"T_02", nullptr, nullptr},
    {"T_03", nullptr, nullptr},
    {"T_04", nullptr, nullptr},
    {"T_05", nullptr, nullptr},
    {"T_11", &fabricaSemChao<Tile_Areia>, nullptr},
    {"T_12", &fabricaSemChao<Tile_Lava>, nullptr},
    {"T_13", &fabricaSemChao<Tile_Buraco>, nullptr},
    {"T_21", &fabricaSemChao<Tile_Gelo>, nullptr},
    {"T_22", nullptr, &fabricaNoChao<Tile_Cola>},
    {"T_31", &fabricaSemChao<Tile_Reverse>, nullptr},
    {"T_41", nullptr, &fabricaNoChao<Tile_Presente>},
    {"T_45", nullptr, &fabricaNoChao<Tile_Estrela>},
    {"T_51", nullptr, &fabricaNoChao<Tile_Bloqueio_Arvore>},
    {"T_52", nullptr, &fabricaNoChao<Tile_Bloqueio_Cactus>},
    {"T_53", nullptr, &fabricaNoChao<Tile_Bloqueio_Pedra>},
    {"T_60", nullptr, &fabricaNoChao<Tile_Aviso_Normais>},
    {"T_61", nullptr, &fabricaNoChao<Tile_Aviso_Tempo>},
    {"T_63", nullptr, &fabricaNoChao<Tile_Aviso_Reverse>},
    {"T_64", nullptr, &fabricaNoChao<Tile_Aviso_Gelo>},
    {"T_65", nullptr, &fabricaNoChao<Tile_Aviso_Areia>},
    {"T_66", nullptr, &fabricaNoChao<Tile_Aviso_Buraco>},
    {"T_67", nullptr, &fabricaNoChao<Tile_Aviso_Lava>},
    {"T_68", nullptr, &fabricaNoChao<Tile_Aviso_Presente>},
    {"T_69", nullptr, &fabricaNoChao<Tile_Aviso_Estrela>},
    {"T_70", nullptr, &fabricaNoChao<Tile_Aviso_Cola>},
    {"T_90", nullptr, &fabricaNoChao<Tile_Placa>},
}};

// Null for a code the table lacks, which includes the abstract T_01, T_10, T_20, T_30 and T_50:
// they have to be substituted first.
const TipoDeTile* procuraTipo(const std::string& codigo) {
    for (const TipoDeTile& tipo : kTipos) {
        if (tipo.codigo == codigo)
            return &tipo;
    }
    return nullptr;
}

// The list of a key of the level map; empty when the key is missing or holds no list.
const engine::ValueVector& listaDe(const engine::ValueMap& mapa, const char* chave) {
    return engine::valueAt(mapa, chave).asValueVector();
}

// One element of a non-empty list, drawn from the engine's generator.
std::string sorteiaDe(const engine::ValueVector& lista) {
    return lista[static_cast<size_t>(engine::randomInt(0, static_cast<int>(lista.size()) - 1))]
        .asString();
}

}  // namespace

// Fields, map and counters must be set before the first row is laid, because criaLinha() and
// criaLinhaVisual() read them. Clearing Ex_GridGeral drops the pointers without deleting the
// tiles.
std::unique_ptr<Map_Controller> Map_Controller::create(engine::Node* nodeBase,
                                                       engine::Sprite* tileBase, const Fase& fase,
                                                       Partida* partida) {
    std::unique_ptr<Map_Controller> mapa(new Map_Controller());
    Ex_Linha_Maxima_Atual = 0;
    mapa->_nodeBase = nodeBase;
    mapa->_tileBase = tileBase;
    mapa->_partida = partida;
    mapa->_fase = fase;
    mapa->zeraPreSelecaoDeTroca();
    Ex_GridGeral.clear();
    mapa->_passagens = {2, 2, 2};

    const engine::Value& catalogo = engine::valueAt(Ex_Fases, fase.mundo);
    const bool segundoMapa =
        fase.mundo < kMundosComSegundoMapa && fase.botao > kUltimoBotaoDoPrimeiroMapa;
    mapa->_mapaNivel = catalogo[segundoMapa ? "BLOCOS_2" : "BLOCOS"].asValueMap();

    // Tutorials are found by world and button, not by the number in the function's name: button 5
    // of world 0 runs cria_Tutorial_0_2. A pair outside the table lays nothing here, and the loop
    // below fills the opening from row 0.
    if (fase.tipo == Fase::kTutorial) {
        struct MapaTutorial {
            int mundo;
            int botao;
            void (Map_Controller::*cria)();
        };
        static constexpr std::array<MapaTutorial, 5> kMapas = {{
            {0, 1, &Map_Controller::cria_Tutorial_0_1},
            {0, 5, &Map_Controller::cria_Tutorial_0_2},
            {1, 1, &Map_Controller::cria_Tutorial_1_1},
            {1, 5, &Map_Controller::cria_Tutorial_1_2},
            {2, 1, &Map_Controller::cria_Tutorial_2_1},
        }};
        for (const MapaTutorial& tutorial : kMapas) {
            if (tutorial.mundo == fase.mundo && tutorial.botao == fase.botao)
                (mapa.get()->*tutorial.cria)();
        }
    } else {
        mapa->criaInicio();
    }

    while (Ex_Linha_Maxima_Atual < kLinhasDoInicio) {
        const int antes = Ex_Linha_Maxima_Atual;
        mapa->criaBlocoLinhaAleatorio();
        // A gate that drops every row would never fill the opening; it cannot with the
        // catalogue's goals, but the loop must end all the same.
        if (Ex_Linha_Maxima_Atual == antes)
            break;
    }
    return mapa;
}

void Map_Controller::criaInicio() {
    static constexpr const char* kLinha0[] = {"T_01", "T_01", "T_01", "T_01", "T_01"};
    static constexpr const char* kLinha1[] = {"T_01", "T_01", "T_01", "T_01"};
    static constexpr const char* kLinha2[] = {"T_50", "T_01", "T_50", "T_01", "T_50"};
    criaLinha(kLinha0, -1, -1);
    criaLinha(kLinha1, -1, -1);
    criaLinha(kLinha2, -1, -1);
    // Row 2 is open only at columns 1 and 3. The third passage starts on blocked column 2, but the
    // columns it can move to in row 3, 1 or 2, also touch 1 and 3.
    _passagens = {1, 3, 2};
}

// With a goal of 30, rows 0 to 29 are laid as given, row 30 has its obstacles turned to ground,
// the call for row 31 lays the finish (rows 31 to 37) instead of its codes, and later calls lay
// nothing. Bonus and endless phases skip this gate. The equality tests need a whole-number goal.
void Map_Controller::criaLinha(Codigos codigos, int passagem0, int passagem1) {
    const int n = Ex_Linha_Maxima_Atual;
    ++_linhasDesdePresente;
    const float meta = Configs::getPontosPassarDeFase(_fase.numero);
    if (_fase.isBonus() || _fase.tipo == Fase::kEndless) {
        criaLinhaVisual(codigos, passagem0, passagem1, -1);
        return;
    }
    const auto linha = static_cast<float>(n);
    if (linha - 1 == meta) {
        criaLinhaFinal();
    } else if (linha < meta) {
        criaLinhaVisual(codigos, passagem0, passagem1, -1);
    } else if (linha == meta) {
        // Owns the text that chegada points into, so it must live until criaLinhaVisual() returns.
        std::array<std::string, 5> convertidos;
        std::array<const char*, 5> chegada{};
        const size_t largura = std::min(codigos.size(), chegada.size());
        for (size_t i = 0; i < largura; ++i) {
            convertidos[i] = trocaTilesParaChegada(codigos[i]);
            chegada[i] = convertidos[i].c_str();
        }
        criaLinhaVisual(Codigos(chegada.data(), largura), passagem0, passagem1, -1);
    }
}

// Clears the obstacles from the row before the finish. T_01 is ground already, so it takes the log
// line and comes back unchanged, as do concrete codes such as T_22 or T_45 from a random row.
std::string Map_Controller::trocaTilesParaChegada(const std::string& codigo) {
    static constexpr std::array<std::string_view, 4> kViramChao = {"T_10", "T_20", "T_30", "T_50"};
    if (std::find(kViramChao.begin(), kViramChao.end(), codigo) != kViramChao.end())
        return kChao;
    engine::log("tile %s não permitido na trocaTilesParaChegada, FALTA DEFINIR", codigo.c_str());
    return codigo;
}

// Appends straight to the grid, since criaLinha() lays no ordinary rows past the goal. Each row
// draws one ground for all its cells.
void Map_Controller::criaLinhaFinal() {
    for (int i = 0; i < kLinhasFinais; ++i) {
        const int n = Ex_Linha_Maxima_Atual;
        const std::string chao = pegaNaListaDeFaseOsNormais();
        LinhaGrid linha(static_cast<size_t>(Tile_Base::larguraDaLinha(n)), nullptr);
        for (size_t coluna = 0; coluna < linha.size(); ++coluna) {
            linha[coluna] = entregaPartida(
                Tile_Final::create(n, static_cast<int>(coluna), _tileBase, _nodeBase, chao));
            if (!linha[coluna])
                engine::log("Tile (%d,%zu): a casa fica vazia", n, coluna);
        }
        Ex_GridGeral.push_back(std::move(linha));
        ++Ex_Linha_Maxima_Atual;
    }
}

// A passage of -1 keeps its old value. One ground is drawn per row and shared by the tiles that
// stand on ground. Cells without a code stay null, and codes beyond the row's width are ignored.
void Map_Controller::criaLinhaVisual(Codigos codigos, int passagem0, int passagem1, int passagem2) {
    const int n = Ex_Linha_Maxima_Atual;
    const int largura = Tile_Base::larguraDaLinha(n);
    const std::string chao = pegaNaListaDeFaseOsNormais();
    const std::array<int, 3> novas = {passagem0, passagem1, passagem2};
    for (size_t i = 0; i < novas.size(); ++i) {
        if (novas[i] != -1)
            _passagens[i] = novas[i];
    }
    if (codigos.size() < static_cast<size_t>(largura))
        engine::log("Linha %d com %zu códigos para %d casas", n, codigos.size(), largura);

    LinhaGrid linha(static_cast<size_t>(largura), nullptr);
    for (int coluna = 0; coluna < largura && static_cast<size_t>(coluna) < codigos.size();
         ++coluna) {
        std::string codigo = trocaTilesDeAcordoComNivel(codigos[static_cast<size_t>(coluna)]);
        // A hole at column 0 or 4 of a five-wide row is replaced by a tile of the blocking family;
        // odd rows keep theirs.
        const bool beirada = n % 2 == 0 && (coluna == 0 || coluna == largura - 1);
        if (codigo == kBuraco && beirada)
            codigo = trocaTilesDeAcordoComNivelBuracoEspecial(codigo);
        Tile_Base* tile = entregaPartida(criaTile(codigo, n, coluna, chao));
        if (!tile)
            engine::log("Tile (%d,%d): %s não pôde ser criado, a casa fica vazia", n, coluna,
                        codigo.c_str());
        linha[static_cast<size_t>(coluna)] = tile;
    }
    ++Ex_Linha_Maxima_Atual;
    Ex_GridGeral.push_back(std::move(linha));
}

// An unknown code asks for a T_03 ground instead of leaving the cell empty. T_01 ends up here too
// when the level map has no list for it, because it then arrives unsubstituted.
Tile_Base* Map_Controller::criaTile(const std::string& codigo, int linha, int coluna,
                                    const std::string& codigoChao) {
    const TipoDeTile* tipo = procuraTipo(codigo);
    if (!tipo) {
        engine::log(" ===> Tile (%d,%d): Tipo: %s Não existe, precisa adicionar aqui", linha,
                    coluna, codigo.c_str());
        return Tile_Normal::create(linha, coluna, _tileBase, _nodeBase, kChaoDeReserva);
    }
    if (tipo->semChao)
        return tipo->semChao(linha, coluna, _tileBase, _nodeBase);
    if (tipo->noChao)
        return tipo->noChao(linha, coluna, _tileBase, _nodeBase, codigoChao);
    return Tile_Normal::create(linha, coluna, _tileBase, _nodeBase, codigo);
}

Tile_Base* Map_Controller::entregaPartida(Tile_Base* tile) const {
    if (tile)
        tile->setPartida(_partida);
    return tile;
}

// Codes missing from the map pass through, so concrete ones such as T_22 can be laid directly. For
// an abstract family the pre-selected tile wins; without one, each cell draws its own.
std::string Map_Controller::trocaTilesDeAcordoComNivel(const std::string& codigo) {
    const auto entrada = _mapaNivel.find(codigo);
    if (entrada == _mapaNivel.end())
        return codigo;
    const engine::ValueVector& lista = entrada->second.asValueVector();
    if (lista.empty()) {
        engine::log("tile %s sem lista de troca no nível", codigo.c_str());
        return codigo;
    }
    // Drawn even when the pre-selection then wins, so both cases use up the same number of draws;
    // moving it would shift the results that follow.
    const std::string sorteado = sorteiaDe(lista);
    const auto abstrato = std::find(kAbstratos.begin(), kAbstratos.end(), codigo);
    if (abstrato == kAbstratos.end()) {
        engine::log("tile %s não permitido, FALTA DEFINIR", codigo.c_str());
        return codigo;
    }
    const std::string& preSelecao = _preSelecao[static_cast<size_t>(abstrato - kAbstratos.begin())];
    return preSelecao.size() >= 2 ? preSelecao : sorteado;
}

// Takes the pre-selected blocking tile, else a draw from the T_50 list, else the tree. The result
// is not substituted again, so that list must hold concrete codes.
std::string Map_Controller::trocaTilesDeAcordoComNivelBuracoEspecial(const std::string&) {
    if (!_preSelecao[kIndiceBloqueio].empty())
        return _preSelecao[kIndiceBloqueio];
    const engine::ValueVector& bloqueios = listaDe(_mapaNivel, kBloqueio);
    return bloqueios.empty() ? kArvore : sorteiaDe(bloqueios);
}

// Draws anew on each call without looking at _preSelecao, so the ground under a standing tile can
// differ from the pre-selected one.
std::string Map_Controller::pegaNaListaDeFaseOsNormais() {
    const engine::ValueVector& chaos = listaDe(_mapaNivel, kChao);
    if (!chaos.empty())
        return sorteiaDe(chaos);
    return kChaosDeReserva[static_cast<size_t>(engine::randomInt(1, 3) - 1)];
}

// Fixes one tile per family, so the cells laid afterwards share it until the next call. A family
// without a list keeps its earlier choice.
void Map_Controller::setaPreSelecaoDeTroca() {
    for (size_t i = 0; i < kAbstratos.size(); ++i) {
        const engine::ValueVector& lista = listaDe(_mapaNivel, kAbstratos[i]);
        if (!lista.empty())
            _preSelecao[i] = sorteiaDe(lista);
    }
    // The key's presence is enough; its value is not read. Each cell then goes back to its own
    // draw.
    if (_mapaNivel.count(kMisturado))
        zeraPreSelecaoDeTroca();
}

void Map_Controller::zeraPreSelecaoDeTroca() {
    for (std::string& preSelecao : _preSelecao)
        preSelecao.clear();
}

// Up to and including row 9 a block is wanted every time; later it is an even chance. An empty bag
// gives a random row. A random row leaves the bag alone, so a requested present block waits there
// for a later call.
void Map_Controller::criaBlocoLinhaAleatorio() {
    defineBlocos();
    bool bloco = Ex_Linha_Maxima_Atual <= kLinhasDoInicio;
    if (bloco)
        engine::log("Evitando criar linhas porque estamos no inicio da fase %d",
                    Ex_Linha_Maxima_Atual);
    else
        bloco = engine::randomInt(1, 2) == 1;
    if (!bloco || _sacola.empty()) {
        LinhaAleatoria01(false);
        return;
    }
    _ultimoBloco = _sacola.back();
    _sacola.pop_back();
    colocaBloco(_ultimoBloco);
}

// A request for the single present replaces whatever the bag still holds. Otherwise the bag is
// refilled only when empty and without the last block: after block 4 it gets 1 to 3 and 5 to 9, so
// 4 cannot come straight back.
void Map_Controller::defineBlocos() {
    if (_presenteUnicoPedido) {
        _sacola.clear();
        _sacola.push_back(kBlocoPresenteUnico);
        _presenteUnicoPedido = false;
    }
    if (!_sacola.empty())
        return;
    if (_blocosNormais) {
        for (int id = 1; id <= 9; ++id) {
            if (id != _ultimoBloco)
                _sacola.push_back(id);
        }
    }
    if (_presentesLiberados && _ultimoBloco != kBlocoPresenteUnico &&
        _ultimoBloco != kBlocoPresente)
        _sacola.push_back(kBlocoPresente);
    engine::shuffleTwice(_sacola);
}

// Only raises a flag, so several requests before the next defineBlocos() still give one block.
void Map_Controller::LiberaBlocoPresenteUnico() {
    _presenteUnicoPedido = true;
}

// Emptying the bag forces a refill at the next draw; otherwise presents would not be considered
// until the current bag ran out.
void Map_Controller::LiberaBlocosEspeciais() {
    _sacola.clear();
    _presentesLiberados = true;
}

// Leads the current passages towards a block entered by column 1 or 2; with neither among the
// entries, nothing is laid. The rows go through criaLinha(), so the goal still applies, and their
// -1 leaves _passagens as it was.
void Map_Controller::criaInicioBlocos(int a, int b, int c) {
    const std::array<int, 3> entradas = {a, b, c};
    bool algumaEntrada = false;
    for (int entrada : entradas) {
        if (entrada == 0 || entrada == 3 || entrada == 4)
            ENGINE_CHECK(false, "ERRO, A ENTRADA ESTÁ EM 0 ou 3 ou 4");
        algumaEntrada = algumaEntrada || entrada == 1 || entrada == 2;
    }
    if (!algumaEntrada)
        return;
    const auto temPassagem = [this](std::initializer_list<int> colunas) {
        return std::any_of(_passagens.begin(), _passagens.end(), [&](int passagem) {
            return std::find(colunas.begin(), colunas.end(), passagem) != colunas.end();
        });
    };
    static constexpr const char* kAberta5[] = {"T_01", "T_01", "T_01", "T_01", "T_01"};
    static constexpr const char* kEstreita5[] = {"T_50", "T_01", "T_01", "T_01", "T_50"};
    static constexpr const char* kAberta4[] = {"T_01", "T_01", "T_01", "T_01"};
    static constexpr const char* kMeio5[] = {"T_01", "T_01", "T_50", "T_01", "T_01"};
    // Before a five-wide row the passages are columns of a four-wide one: an edge passage, 0 or 3,
    // gets a fully open row, while 1 and 2 alone get one with closed edges. Before a four-wide
    // row, only a passage at 0 or 4 brings the two extra rows.
    if (Tile_Base::larguraDaLinha(Ex_Linha_Maxima_Atual) == 5) {
        if (temPassagem({0, 3}))
            criaLinha(kAberta5, -1, -1);
        else if (temPassagem({1, 2}))
            criaLinha(kEstreita5, -1, -1);
    } else if (temPassagem({0, 4})) {
        criaLinha(kAberta4, -1, -1);
        criaLinha(kMeio5, -1, -1);
    }
}

// The passages move first, so they name the open columns of the row about to be laid. With 1, 3
// and 3 on a five-wide row, columns 0, 2 and 4 are blocked.
void Map_Controller::LinhaAleatoria01(bool juntar) {
    if (juntar)
        juntaPassagem();
    else
        sorteiaPassagem();

    const int n = Ex_Linha_Maxima_Atual;
    const int largura = Tile_Base::larguraDaLinha(n);
    std::array<const char*, 5> codigos{};
    for (int coluna = 0; coluna < largura; ++coluna) {
        if (std::find(_passagens.begin(), _passagens.end(), coluna) == _passagens.end()) {
            codigos[static_cast<size_t>(coluna)] = kBloqueio;
            continue;
        }
        // Results 1 and 2 give a present, 3 to 5 T_22, 6 to 9 T_45 and 10 to 12 ground. While
        // presents are held back, 1 and 2 become 20, which ends as ground. Resetting the counter
        // at once keeps a second open column of this row from getting a present too. criaLinha()
        // then counts this row, so after a present in row 40 the next can come in row 55.
        int sorteio = engine::randomInt(1, 12);
        if (sorteio <= 2) {
            if (_linhasDesdePresente < kLinhasEntrePresentes)
                sorteio = 20;
            else
                _linhasDesdePresente = 0;
        }
        const char* codigo = "T_01";
        if (sorteio <= 2)
            codigo = "T_41";
        else if (sorteio <= 5)
            codigo = "T_22";
        else if (sorteio <= 9)
            codigo = "T_45";
        codigos[static_cast<size_t>(coluna)] = codigo;
    }
    criaLinha(Codigos(codigos.data(), static_cast<size_t>(largura)), _passagens[0], _passagens[1]);
}

// Moves each passage to a touching column. Column c of a four-wide row touches c and c + 1 of the
// five-wide row after it; the other way, c leads to c - 1 or c, except that 0 stays 0 and 4
// becomes 3, where the narrow row ends. So 2 in row 10 gives 1 or 2 in row 11.
void Map_Controller::sorteiaPassagem() {
    const bool linhaPar = Ex_Linha_Maxima_Atual % 2 == 0;
    for (int& passagem : _passagens) {
        if (linhaPar)
            passagem = engine::randomInt(passagem, passagem + 1);
        else if (passagem == 4)
            passagem = 3;
        else if (passagem != 0)
            passagem = engine::randomInt(passagem - 1, passagem);
    }
}

// Brings the first two passages closer by one column and leaves the third alone. Staying in the
// same column is also a valid hop, so one change per row is enough: 1 and 3 become 2 and 3 on an
// even row, then 2 and 2 on the odd row after it.
void Map_Controller::juntaPassagem() {
    int& menor = _passagens[0] < _passagens[1] ? _passagens[0] : _passagens[1];
    int& maior = _passagens[0] < _passagens[1] ? _passagens[1] : _passagens[0];
    if (_passagens[0] == _passagens[1])
        return;
    if (Ex_Linha_Maxima_Atual % 2 == 0)
        ++menor;
    else
        --maior;
}
