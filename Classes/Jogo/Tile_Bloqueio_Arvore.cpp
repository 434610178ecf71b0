/*
 * Builds a ground cell that carries one of two tree sprites. create hands the row's ground frame
 * and addElemento to criaDecorado, and addElemento draws the tree by chance.
 */
#include "Jogo/Tile_Bloqueio_Arvore.h"

#include "engine/random.h"

namespace {

constexpr float kAlturaBloqueio = 0.65f;

}  // namespace

Tile_Bloqueio_Arvore* Tile_Bloqueio_Arvore::create(int linha, int coluna, engine::Sprite* tileBase,
                                                   engine::Node* nodeBase,
                                                   const std::string& codigoChao) {
    return criaDecorado<Tile_Bloqueio_Arvore>(linha, coluna, tileBase, nodeBase,
                                              quadroDoChao(codigoChao),
                                              &Tile_Bloqueio_Arvore::addElemento, false);
}

void Tile_Bloqueio_Arvore::addElemento() {
    // A draw of 1 takes the first frame and any other value takes the second.
    const char* quadro = engine::randomInt(1, 2) == 1 ? "Arvore_10000" : "Arvore_20000";
    adicionaElemento(quadro, kAlturaBloqueio, true);
}
