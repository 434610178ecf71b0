/*
 * Builds a ground cell with a rock on it. create hands the row's ground frame and addElemento to
 * criaDecorado, and the rock has a single frame, so no draw is needed.
 */
#include "Jogo/Tile_Bloqueio_Pedra.h"

namespace {

constexpr float kAlturaBloqueio = 0.65f;

}  // namespace

Tile_Bloqueio_Pedra* Tile_Bloqueio_Pedra::create(int linha, int coluna, engine::Sprite* tileBase,
                                                 engine::Node* nodeBase,
                                                 const std::string& codigoChao) {
    return criaDecorado<Tile_Bloqueio_Pedra>(linha, coluna, tileBase, nodeBase,
                                             quadroDoChao(codigoChao),
                                             &Tile_Bloqueio_Pedra::addElemento, false);
}

void Tile_Bloqueio_Pedra::addElemento() {
    adicionaElemento("Rocha_010000", kAlturaBloqueio, true);
}
