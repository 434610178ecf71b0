/*
 * Builds a ground cell with a sign post on it. create passes addElemento to criaDecorado, which
 * thus needs no knowledge of the post's frame or height.
 */
#include "Jogo/Tile_Placa.h"

namespace {

constexpr float kAlturaPlaca = 0.65f;

}  // namespace

Tile_Placa* Tile_Placa::create(int linha, int coluna, engine::Sprite* tileBase,
                               engine::Node* nodeBase, const std::string& codigoChao) {
    return criaDecorado<Tile_Placa>(linha, coluna, tileBase, nodeBase, quadroDoChao(codigoChao),
                                    &Tile_Placa::addElemento, false);
}

void Tile_Placa::addElemento() {
    adicionaElemento("Placa_10000", kAlturaPlaca, false);
}
