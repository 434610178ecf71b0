#include "Jogo/Tile_Areia.h"

#include "Jogo/Partida.h"
#include "engine/action.h"

namespace {

// The sand sinks as far and as long as the character falls.
constexpr float kDuracaoAfunda = 0.7f;
constexpr float kAfunda = -200.0f;

}  // namespace

Tile_Areia* Tile_Areia::create(int linha, int coluna, engine::Sprite* tileBase,
                               engine::Node* nodeBase) {
    return criaDecorado<Tile_Areia>(linha, coluna, tileBase, nodeBase, "Tile_Areia0000",
                                    &Tile_Areia::addFundo, true);
}

void Tile_Areia::addFundo() {
    engine::Node* trilha = getNodeBase();
    engine::Sprite* fundo = engine::Sprite::createWithSpriteFrameName("Tile_Interno0000");
    if (!trilha || !fundo) {
        logQuadroAusente("Tile_Interno0000", getLinha(), getColuna());
        return;
    }
    fundo->setAnchorPoint(getAnchorPoint());
    fundo->setPosition(getPosition());
    // One z-order below the sand, so the hole shows once the sand has sunk.
    trilha->addChild(fundo, getLinha() - 1);
    registraElemento(fundo);
}

void Tile_Areia::comandoTile() {
    if (botaCancela("BURACO")) {
        runAction(engine::moveBy(kDuracaoAfunda, {0, kAfunda}));
        return;
    }
    escreveFimDeJogo("OVER_TEXTO_BURACO");
    if (Partida* jogo = jogoAtual())
        jogo->playerCaindo();
    // Gone with the character; its cell in the grid empties itself as it goes.
    runAction(
        engine::sequence({engine::moveBy(kDuracaoAfunda, {0, kAfunda}), engine::removeSelf()}));
}
