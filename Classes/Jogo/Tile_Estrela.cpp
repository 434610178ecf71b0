/*
 * Builds a star cell on the row's ground; on landing, the sound, the confetti and the clearing of
 * the star come first, then the running game is told that the star was taken.
 */
#include "Jogo/Tile_Estrela.h"

#include "Jogo/Partida.h"
#include "SoundEngine.h"

namespace {

constexpr float kAlturaEstrela = 0.6f;
constexpr float kEscalaEstrela = 0.8f;

}  // namespace

Tile_Estrela* Tile_Estrela::create(int linha, int coluna, engine::Sprite* tileBase,
                                   engine::Node* nodeBase, const std::string& codigoChao) {
    return criaDecorado<Tile_Estrela>(linha, coluna, tileBase, nodeBase, quadroDoChao(codigoChao),
                                      &Tile_Estrela::addElemento, true);
}

void Tile_Estrela::addElemento() {
    engine::Sprite* estrela = adicionaElemento("Estrela_10000", kAlturaEstrela, false);
    // The result is checked because the scale can only be set on a sprite that was really made.
    if (estrela)
        estrela->setScale(kEscalaEstrela);
}

void Tile_Estrela::addParticulas() {
    adicionaConfete();
}

void Tile_Estrela::comandoTile() {
    SoundEngine::getInstance()->Play_SOM_ESTRELA();
    addParticulas();
    someElementos();
    if (Partida* jogo = jogoAtual())
        jogo->pegaEstrela();
}
