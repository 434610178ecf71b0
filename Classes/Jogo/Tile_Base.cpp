/*
 * Ties a cell to its place on the staggered grid and holds the effects the tile kinds draw on. The
 * factory templates run setaOpcoes, then load the picture, then call configura, which relies on
 * the row, column and track node stored by the first step. Decorations are kept in _elementos as
 * plain pointers; apagaAnimado walks that list to remove the whole cell, someElementos to remove
 * the pictures alone. Landing effects reach the game through jogoAtual and read the shared tables
 * Ex_Itens and Ex_Idioma.
 */
#include "Jogo/Tile_Base.h"

#include <array>
#include <string_view>

#include "Configs.h"
#include "Jogo/GridGeral.h"
#include "Jogo/Partida.h"
#include "SoundEngine.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/random.h"

namespace {

struct QuadroDoChao {
    std::string_view codigo;
    const char* quadro;
};

constexpr std::array<QuadroDoChao, 4> kQuadrosDoChao = {{
    {"T_02", "Tile_Grama0000"},
    {"T_03", "Tile_Grama20000"},
    {"T_04", "Tile_Terra0000"},
    {"T_05", "Tile_Pedra0000"},
}};

constexpr float kAlturaParticulas = 0.65f;

constexpr float kSubidaConfete = 20.0f;
// Above every tile and the character.
constexpr int kZConfete = 9990;
constexpr float kDuracaoSome = 0.5f;
constexpr float kEscalaSome = 2.0f;

}  // namespace

// The full row of 477.5 is centred in the track, and odd rows move half a cell right. In a 640 x
// 1000 track, cell (0, 0) stands at (129, 946) and cell (1, 0) at (176.75, 865).
engine::Vec2 Tile_Base::posicaoNaGrade(int linha, int coluna, const engine::Size& tamanhoTrilha) {
    const float x = coluna * kLarguraCelula + (linha % 2) * kMeiaCelula + kMeiaCelula +
                    (tamanhoTrilha.width - kLarguraLinhaCheia) / 2;
    const float y = tamanhoTrilha.height - kMargemTopo - kAlturaLinha * linha;
    return {x, y};
}

const char* Tile_Base::quadroDoChao(const std::string& codigoChao) {
    for (const auto& chao : kQuadrosDoChao) {
        if (chao.codigo == codigoChao)
            return chao.quadro;
    }
    // criaTile takes null as a missing frame: it logs the cell and builds no tile.
    return nullptr;
}

Tile_Base::~Tile_Base() {
    tiraDaGrid(this);
}

int linhaDoTile(const Tile_Base& tile) {
    return tile.getLinha();
}

void Tile_Base::setaOpcoes(int linha, int coluna, engine::Sprite* tileBase,
                           engine::Node* nodeBase) {
    _linha = linha;
    _coluna = coluna;
    _tileBase = tileBase;
    _nodeBase = nodeBase;
}

void Tile_Base::configura() {
    // Without a track node the size is zero, so the position means nothing, and the tile is left
    // without a parent below.
    const engine::Size tamanho = _nodeBase ? _nodeBase->getContentSize() : engine::Size{};
    if (_tileBase)
        setAnchorPoint(_tileBase->getAnchorPoint());
    setPosition(posicaoNaGrade(_linha, _coluna, tamanho));
    setName(engine::format("%d / %d", _linha, _coluna));
    setTag(_linha);
    if (!_nodeBase) {
        engine::log("Tile (%d,%d) sem node da trilha", _linha, _coluna);
        return;
    }
    // A larger row number stands lower on the screen and gets a higher z-order, so it is drawn
    // over the row above.
    _nodeBase->addChild(this, _linha);
}

void Tile_Base::apagaAnimado(float duracao, float dy) {
    runAction(engine::fadeOut(duracao));
    runAction(engine::sequence({engine::moveBy(duracao, {0, dy}), engine::removeSelf()}));
    // Elements that are children of the tile already move with it, and a second move would carry
    // them twice as far. Those placed on the track node, such as the hole behind the sand, need
    // their own move.
    for (engine::Node* elemento : _elementos) {
        if (elemento->getParent() != this)
            elemento->runAction(engine::moveBy(duracao, {0, dy}));
        elemento->runAction(engine::sequence({engine::fadeOut(duracao), engine::removeSelf()}));
    }
}

void Tile_Base::comandoTile() {}

void Tile_Base::somTile() {
    SoundEngine::getInstance()->Play_SOM_GRAMA();
}

engine::Sprite* Tile_Base::adicionaElemento(const char* quadro, float fatorAltura,
                                            bool espelhaAoAcaso) {
    engine::Sprite* elemento = engine::Sprite::createWithSpriteFrameName(quadro);
    if (!elemento) {
        logQuadroAusente(quadro, _linha, _coluna);
        return nullptr;
    }
    if (espelhaAoAcaso && engine::randomInt(1, 2) == 1)
        elemento->setFlippedX(true);
    const engine::Size& tamanho = getContentSize();
    elemento->setAnchorPoint({0.5f, 0.0f});
    elemento->setPosition(0.5f * tamanho.width, fatorAltura * tamanho.height);
    addChild(elemento);
    registraElemento(elemento);
    return elemento;
}

// A file that fails to load adds nothing and, unlike a missing element frame, is not logged here.
void Tile_Base::adicionaParticulas(const char* arquivo) {
    engine::ParticleSystem* particulas = engine::ParticleSystem::create(arquivo);
    if (!particulas)
        return;
    const engine::Size& tamanho = getContentSize();
    particulas->setAnchorPoint({0.5f, 0.0f});
    particulas->setPosition(0.5f * tamanho.width, kAlturaParticulas * tamanho.height);
    addChild(particulas);
    registraElemento(particulas);
}

void Tile_Base::adicionaConfete() {
    engine::ParticleSystem* confete =
        engine::ParticleSystem::create("res/Particula-Parabens.plist");
    if (!confete || !_nodeBase)
        return;
    confete->setPosition(getPositionX(), getPositionY() + kSubidaConfete);
    confete->setAnchorPoint({0.5f, 0.0f});
    confete->setAutoRemoveOnFinish(true);
    // Added to the track node and not registered, so the burst keeps playing when the tile or its
    // elements fade.
    _nodeBase->addChild(confete, kZConfete);
}

void Tile_Base::someElementos() {
    for (engine::Node* elemento : _elementos) {
        elemento->runAction(
            engine::sequence({engine::fadeOut(kDuracaoSome), engine::removeSelf()}));
        elemento->runAction(engine::scaleTo(kDuracaoSome, kEscalaSome));
    }
    // The nodes remove themselves when the fade ends, so the plain pointers must not stay listed
    // for a later apagaAnimado.
    _elementos.clear();
}

void Tile_Base::logQuadroAusente(const char* quadro, int linha, int coluna) {
    engine::log("Tile (%d,%d): sem o quadro %s", linha, coluna, quadro ? quadro : "(nenhum)");
}

bool Tile_Base::botaCancela(const char* palavra) {
    const int bota = Configs::bd_getBotaEscolhida();
    // A negative index means no boot is chosen, and the catalogue is not read.
    if (bota < 0)
        return false;
    return engine::valueAt(Ex_Itens, bota)["IGNORAR"].asString() == palavra;
}

// Only fills the shared texts and ends nothing; Tile_Areia calls it before it tells the game of
// the fall.
void Tile_Base::escreveFimDeJogo(const char* chaveTexto) {
    Ex_GameOver_Titulo = engine::valueAt(Ex_Idioma, "OVER_TITULO").asString();
    Ex_GameOver_Label = engine::valueAt(Ex_Idioma, chaveTexto).asString();
}

// Callers must test the result: a sand tile without a game still sinks but reports no fall.
Partida* Tile_Base::jogoAtual() const {
    if (!_partida)
        engine::log("Tile: nenhum jogo em andamento");
    return _partida;
}
