/*
 * Builds a present cell on the row's ground; landing plays the star's sound, throws confetti and
 * clears the present before the running game shows the prize.
 */
#include "Jogo/Tile_Presente.h"

#include "Jogo/Partida.h"
#include "SoundEngine.h"

namespace {

constexpr float kAlturaPresente = 0.55f;

}  // namespace

Tile_Presente* Tile_Presente::create(int linha, int coluna, engine::Sprite* tileBase,
                                     engine::Node* nodeBase, const std::string& codigoChao) {
    return criaDecorado<Tile_Presente>(linha, coluna, tileBase, nodeBase, quadroDoChao(codigoChao),
                                       &Tile_Presente::addElemento, true);
}

void Tile_Presente::addElemento() {
    adicionaElemento("Presente_010000", kAlturaPresente, false);
}

void Tile_Presente::addParticulas() {
    adicionaConfete();
}

void Tile_Presente::comandoTile() {
    SoundEngine::getInstance()->Play_SOM_ESTRELA();
    addParticulas();
    someElementos();
    // The sound and confetti come even without a running game; only the prize needs one.
    if (Partida* jogo = jogoAtual())
        jogo->exibePresente();
}
