/*
 * Moves the character down a zigzag track and scrolls that track upwards beneath him. A move picks
 * a target cell, desce starts the hop and aterrissa scores it and runs the landed tile's command,
 * while UpdateFunction scrolls and removes the oldest row at the top line. _pronto gates the hops:
 * it is false from take-off to landing. posicaoInicial has to finish first, because its landing
 * fixes the top line that the scrolling measures against. Rows come from the shared Ex_GridGeral,
 * whose cells may be null.
 */
#include "Jogo/Player.h"

#include <cmath>

#include "Configs.h"
#include "Jogo/GridGeral.h"
#include "Jogo/Partida.h"
#include "Jogo/Tile_Base.h"
#include "Jogo/Tile_Final.h"
#include "SoundEngine.h"
#include "engine/action.h"
#include "engine/global_state.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/timeline_asset.h"
#include "engine/timeline_cache.h"

// One point per landing; the entrance onto row 0 does not count.
int Ex_Pontos_Tiles = 0;
bool Ex_Reverse = false;
const engine::GlobalReset kZeraJogada([] {
    Ex_Pontos_Tiles = 0;
    Ex_Reverse = false;
});

namespace {

constexpr const char* kArquivoAnimacao = "res/Gaf-Personagem.gaf";
constexpr float kEscalaAnimacao = 0.5f;

constexpr float kAlturaEntrada = 300.0f;
constexpr float kDuracaoEntrada = 1.0f;
constexpr float kDuracaoPulo = 0.5f;
// The hop's curve bulges sideways: its control points sit this far from the start.
constexpr float kCurva1 = 40.0f;
constexpr float kCurva2 = 80.0f;
// Rows ahead of the character that must exist before he hops on.
constexpr int kLinhasAFrente = 8;

// Track speed in units per second, before the extra from velocidadeExtra is added.
constexpr float kVelocidadeBase = 80.0f;

constexpr float kDuracaoQueda = 0.7f;
constexpr float kQuedaDy = -200.0f;
constexpr float kQueimaDy = -5.0f;
constexpr float kDuracaoGelo = 0.2f;
constexpr float kDuracaoDescola = 0.1f;

// A row left behind at the top line fades cell by cell, each a little slower.
constexpr float kApagaPrimeiro = 0.5f;
constexpr double kApagaPasso = 0.1;
constexpr float kApagaDy = -50.0f;

// A speed band: it applies up to this fraction of the top line's height. Bands must stay in
// ascending order, because the first match wins.
struct FaixaVelocidade {
    double fracaoDoTopo;
    float velocidade;
};
// The lower the character is under the top line, the faster the track catches up.
constexpr FaixaVelocidade kFaixasVelocidade[] = {
    {0.2, 56.0f}, {0.3, 40.0f}, {0.5, 32.0f}, {0.7, 24.0f}, {0.8, 16.0f},
};

// The first tile of the row that exists: what the top line and the finish test measure.
Tile_Base* primeiroTile(const LinhaGrid& linha) {
    for (Tile_Base* tile : linha) {
        if (tile)
            return tile;
    }
    return nullptr;
}

// Returns null both for a column outside the row and for an empty cell, so callers need one test.
Tile_Base* celula(const LinhaGrid& linha, int coluna) {
    if (coluna < 0 || coluna >= static_cast<int>(linha.size()))
        return nullptr;
    return linha[static_cast<size_t>(coluna)];
}

// A node's position is in its parent's space, so the parent does the conversion. The track itself
// moves, which makes local heights useless against the fixed top line.
float alturaNoMundo(const engine::Node* no) {
    return no->getParent() ? no->getParent()->convertToWorldSpace(no->getPosition()).y
                           : no->getPositionY();
}

bool masculino(int personagem) {
    return engine::valueAt(Ex_Skins, engine::format("%d", personagem))["SEXO"].asString() ==
           "MASCULINO";
}

}  // namespace

// Returns null if init fails.
std::unique_ptr<Player> Player::create(engine::Node* trilho, float, int personagem,
                                       Partida& partida) {
    std::unique_ptr<Player> player(new Player());
    if (!player->init(trilho, personagem, partida))
        return nullptr;
    return player;
}

bool Player::init(engine::Node* trilho, int personagem, Partida& partida) {
    if (!trilho) {
        engine::log("Player::create: no track node");
        return false;
    }
    engine::TimelineAsset* asset = engine::TimelineCache::instance().load(kArquivoAnimacao);
    engine::TimelineAnimation* gaf = asset ? asset->createObject() : nullptr;
    engine::Node* holder = engine::Node::create();
    if (!gaf || !holder) {
        engine::log("Player::create: the character's animation %s cannot be loaded",
                    kArquivoAnimacao);
        return false;
    }
    // Members are filled only once everything has loaded, so a null _gaf tells the destructor that
    // init failed.
    _personagem = personagem;
    _partida = &partida;
    _trilho = trilho;
    _holder = holder;
    _gaf = gaf;

    tocaSequencia("Parado");
    _gaf->setSequenceDelegate(this);
    trilho->addChild(holder);
    holder->addChild(gaf);
    _gaf->start();
    _gaf->setScale(kEscalaAnimacao);
    if (engine::TimelinePart* marcador = _gaf->getPart("AnchorPoint"))
        marcador->setVisible(false);
    _gaf->showFrame(1);
    Configs::acertaAnchorPoint(gaf, false);
    Configs::trocaSkinInteira(gaf, Configs::bd_getPersonagemEscolhido());
    // Read before any tint runs; descongela and descola fade back to this colour.
    _corBase = _gaf->getColor();
    return true;
}

Player::~Player() {
    // A character whose animation could not be loaded is destroyed half built.
    if (!_gaf)
        return;
    // Pending callbacks capture this, and the holder is a child of the track, so they must be
    // stopped before the object goes.
    para();
    _gaf->setSequenceDelegate(nullptr);
}

// Cancels a running hop or fall together with its closing callback: no landing is scored, and a
// pending exibeFimJogo is dropped.
void Player::para() {
    _holder->stopAllActions();
    _gaf->stopAllActions();
    _pronto = false;
}

// The sequence name is also the key of its frame rate in Ex_Animacoes, so a new sequence needs an
// entry there.
void Player::tocaSequencia(const char* nome) {
    _gaf->setFps(static_cast<unsigned>(engine::valueAt(Ex_Animacoes, nome).asInt()));
    _gaf->playSequence(nome, false, true);
}

void Player::onSequenceEnded(engine::TimelineAnimation*, const std::string&) {}

// Where the cell's tile stands; a cell left empty by a failed tile falls back on the grid.
static engine::Vec2 posicaoDaCelula(engine::Node* trilho, int linha, int coluna) {
    if (const auto* tiles = procuraLinhaGrid(linha)) {
        if (Tile_Base* tile = celula(*tiles, coluna))
            return tile->getPosition();
    }
    engine::log("Player: no tile at %d / %d; standing on its place in the grid", linha, coluna);
    return Tile_Base::posicaoNaGrade(linha, coluna, trilho->getContentSize());
}

// Drops him in from 300 units above the middle of the five-wide row 0. It bypasses aterrissa, so
// the starting tile's command is not run.
void Player::posicaoInicial() {
    constexpr int kLinha = 0;
    constexpr int kColuna = 2;
    const engine::Vec2 destino = posicaoDaCelula(_trilho.get(), kLinha, kColuna);
    const engine::Vec2 inicio = destino + engine::Vec2{0.0f, kAlturaEntrada};
    _holder->setPosition(inicio);
    tocaSequencia("Pulando");
    _holder->runAction(
        engine::sequence({engine::bezierTo(kDuracaoEntrada, {inicio.x - kCurva1, inicio.y},
                                           {inicio.x - kCurva2, inicio.y}, destino),
                          engine::callback([this] {
                              // Position first, flags after: no hop may start before the row, the
                              // column and the top line are valid.
                              setPosition(kLinha, kColuna);
                              _liberado = true;
                              _pronto = true;
                          })}));
}

// Also makes his present world height the top line, so he must be placed where the track should
// hold him.
void Player::setPosition(int linha, int coluna) {
    _linha = _linhaAlvo = linha;
    _coluna = _colunaAlvo = coluna;
    _holder->setPosition(posicaoDaCelula(_trilho.get(), linha, coluna));
    _linhaTopo = alturaNoMundo(_holder.get());
}

// Odd rows sit half a tile to the right, so a left hop lowers the column only from an even row:
// row 4, column 2 goes to row 5, column 1, and from there to row 6, column 1. The target row is
// still the current one here; desce advances it.
void Player::moveToLeft() {
    _olhandoEsquerda = true;
    _linhaAlvo = _linha;
    _colunaAlvo = _coluna;
    if (_linha % 2 == 0)
        _colunaAlvo = _coluna - 1;
    desce();
}

// Mirror of moveToLeft: row 4, column 2 goes to row 5, column 2, and from there to row 6, column
// 3.
void Player::moveToRight() {
    _olhandoEsquerda = false;
    _linhaAlvo = _linha;
    _colunaAlvo = _coluna;
    if (_linha % 2 == 1)
        _colunaAlvo = _coluna + 1;
    desce();
}

// Must run before desce advances _linhaAlvo, as it tests the row being left. From a four-wide odd
// row both hops fit the five-wide one; from an even row only columns 0 to 3 exist, so column 0
// cannot go left nor column 4 right.
bool Player::verificaLimite() const {
    return _linhaAlvo % 2 == 1 || (_colunaAlvo >= 0 && _colunaAlvo <= 3);
}

void Player::desce() {
    // Armed by the attempt itself, even if the hop is then refused.
    if (Configs::bd_getMontanhaDerruba())
        _derrubaArmado = true;
    if (!verificaLimite() || !_pronto)
        return;
    _linhaAlvo = _linha + 1;

    if (const auto* linha = procuraLinhaGrid(_linhaAlvo)) {
        Tile_Base* alvo = celula(*linha, _colunaAlvo);
        if (!alvo) {
            engine::log("Player::desce: no tile at %d / %d; not walkable", _linhaAlvo, _colunaAlvo);
            return;
        }
        if (!alvo->isAndavel())
            return;

        // Blocks a second hop until aterrissa sets it again.
        _pronto = false;
        tocaSequencia("Pulando");
        const engine::Vec2 daqui = _holder->getPosition();
        const float lado = _olhandoEsquerda ? -1.0f : 1.0f;
        _holder->setScaleX(lado);
        const int linhaAlvo = _linhaAlvo;
        _holder->runAction(engine::sequence(
            {engine::bezierTo(kDuracaoPulo, {daqui.x + lado * kCurva1, daqui.y},
                              {daqui.x + lado * kCurva2, daqui.y}, alvo->getPosition()),
             engine::callback([this, linhaAlvo] { aterrissa(linhaAlvo); })}));
        // The new cell counts from take-off, so UpdateFunction may already remove the row he is
        // leaving.
        _linha = _linhaAlvo;
        _coluna = _colunaAlvo;
    }

    // With the last row at 13, arriving at row 5 asks for more track, since 5 + 8 reaches 13. A
    // missing target row also gets here, but a blocked tile returns earlier.
    if (_linha + kLinhasAFrente >= Ex_Linha_Maxima_Atual)
        _partida->criaBlocoLinhaAleatorioMapa();
    // Comes after the request for track, so that he is drawn above the newest row too.
    if (!Ex_GridGeral.empty() && !Ex_GridGeral.back().empty()) {
        if (const Tile_Base* ultimo = Ex_GridGeral.back().back())
            _holder->setLocalZOrder(ultimo->getLocalZOrder() + 1);
    }
}

// The flags are set before comandoTile, so that whatever the tile's command changes is not
// overwritten.
void Player::aterrissa(int linhaAlvo) {
    Ex_Pontos_Tiles += 1;
    _pronto = true;
    Ex_Reverse = false;
    // The row is looked up again rather than kept from the hop's start, so a tile that left
    // the track meanwhile is never touched.
    if (const auto* linha = procuraLinhaGrid(linhaAlvo)) {
        if (Tile_Base* tile = celula(*linha, _coluna))
            tile->comandoTile();
    }
}

// With the top line at 500, a height of 240 exceeds 0.3 (150) but not 0.5 (250) and gives 32;
// above 400 there is no extra.
float Player::velocidadeExtra(float y, float linhaTopo) {
    for (const FaixaVelocidade& faixa : kFaixasVelocidade) {
        if (static_cast<double>(y) <= faixa.fracaoDoTopo * static_cast<double>(linhaTopo))
            return faixa.velocidade;
    }
    return 0.0f;
}

// Per-frame step: scroll while he is below the top line, then deal with at most one row that has
// reached it.
void Player::UpdateFunction(float dt) {
    bool rola = false;
    const float y = alturaNoMundo(_holder.get());
    if (_linhaTopo > y) {
        _velocidadeExtra = velocidadeExtra(y, _linhaTopo);
        rola = true;
    }

    // Once the last row is a finish row and has risen to the screen's bottom edge, scrolling
    // stops, so the finish stays in view.
    if (!Ex_GridGeral.empty()) {
        const Tile_Base* ultimo = primeiroTile(Ex_GridGeral.back());
        if (ultimo && dynamic_cast<const Tile_Final*>(ultimo) &&
            std::round(alturaNoMundo(ultimo)) >= 0.0f)
            rola = false;
    }

    if (rola)
        _trilho->setPositionY(_trilho->getPositionY() + (kVelocidadeBase + _velocidadeExtra) * dt);

    if (Ex_GridGeral.empty())
        return;
    LinhaGrid& maisVelha = Ex_GridGeral.front();
    const Tile_Base* primeiro = primeiroTile(maisVelha);
    if (!primeiro) {
        // Every tile of the row is gone: nothing to fade, and it must not hold the line.
        Ex_GridGeral.erase(Ex_GridGeral.begin());
        return;
    }
    if (std::round(alturaNoMundo(primeiro)) < _linhaTopo)
        return;

    // A tile's tag is its row number. His own row is never faded here: it waits at the line, and
    // knocks him down only if armed and he is not in mid-hop.
    if (primeiro->getTag() == _linha) {
        if (_derrubaArmado && _pronto)
            derruba();
        return;
    }
    float duracao = kApagaPrimeiro;
    for (Tile_Base* tile : maisVelha) {
        if (tile)
            tile->apagaAnimado(duracao, kApagaDy);
        // Grows for empty cells too, so a column keeps its timing: 0.5 s for column 0, 0.9 s for
        // column 4.
        duracao = static_cast<float>(static_cast<double>(duracao) + kApagaPasso);
    }
    Ex_GridGeral.erase(Ex_GridGeral.begin());
}

// Expects the front row to be the one he stands on, as its caller has checked. The texts are
// written before cai, whose end opens the panel.
void Player::derruba() {
    // The end of a game is asked for once; a game already ending keeps its own end.
    if (!_partida->pedeFimJogo())
        return;
    _partida->setPause(true);
    Ex_GameOver_Titulo = engine::valueAt(Ex_Idioma, "OVER_TITULO").asString();
    Ex_GameOver_Label = engine::valueAt(Ex_Idioma, "OVER_TEXTO_QUEDA").asString();
    cai();
    // The row goes with him: it leaves the track list at once, so nothing reads its tiles
    // once their fall has removed them.
    for (Tile_Base* tile : Ex_GridGeral.front()) {
        if (tile)
            tile->apagaAnimado(kDuracaoQueda, kQuedaDy);
    }
    Ex_GridGeral.erase(Ex_GridGeral.begin());
}

// Gives him his own row's depth in place of the one above all rows that desce set.
void Player::atrasDaLinha() {
    if (const auto* linha = procuraLinhaGrid(_linha)) {
        if (const Tile_Base* tile = primeiroTile(*linha))
            _holder->setLocalZOrder(tile->getLocalZOrder());
    }
}

// Opens the panel only when the action has finished. The game is held by plain pointer, so it must
// outlive the action or para must stop it.
static void pedeFimDepois(engine::Node* no, engine::Action* acao, Partida* partida) {
    no->runAction(
        engine::sequence({acao, engine::callback([partida] { partida->exibeFimJogo(); })}));
}

void Player::comecaQueda(void (SoundEngine::*somMasculino)(), void (SoundEngine::*somFeminino)()) {
    SoundEngine* som = SoundEngine::getInstance();
    (som->*(masculino(_personagem) ? somMasculino : somFeminino))();
    tocaSequencia("Caindo");
    atrasDaLinha();
}

// Does not call pedeFimJogo; derruba does that beforehand.
void Player::cai() {
    engine::log("---> Player::cai");
    comecaQueda(&SoundEngine::Play_SOM_M_CAINDO, &SoundEngine::Play_SOM_F_CAINDO);
    pedeFimDepois(_holder.get(), engine::moveBy(kDuracaoQueda, {0.0f, kQuedaDy}), _partida);
}

void Player::queima() {
    engine::log("---> Player::queima");
    comecaQueda(&SoundEngine::Play_SOM_M_GRITANDO, &SoundEngine::Play_SOM_F_GRITANDO);
    // Only the tint carries the end of the game; the small sink below runs beside it on the holder
    // for the same 0.7 s.
    pedeFimDepois(_gaf.get(), engine::tintTo(kDuracaoQueda, 255, 0, 0), _partida);
    _holder->runAction(engine::moveBy(kDuracaoQueda, {0.0f, kQueimaDy}));
}

// Changes only depth and colour; _pronto is untouched, so this alone does not stop him from
// hopping.
void Player::congela() {
    engine::log("---> Player::congela");
    atrasDaLinha();
    _gaf->runAction(engine::tintTo(kDuracaoGelo, 0, 0, 255));
}

void Player::descongela() {
    engine::log("---> Player::descongela");
    _gaf->runAction(engine::tintTo(kDuracaoGelo, _corBase.r, _corBase.g, _corBase.b));
}

void Player::cola() {}

void Player::tentaDescolar() {
    tocaSequencia("Colado");
}

void Player::descola() {
    _gaf->runAction(engine::tintTo(kDuracaoDescola, _corBase.r, _corBase.g, _corBase.b));
}

// Updates _personagem along with the skin, because comecaQueda picks the voice from it.
void Player::trocaPersonagem() {
    _personagem = Configs::bd_getPersonagemEscolhido();
    Configs::trocaSkinInteira(_gaf.get(), _personagem);
}
