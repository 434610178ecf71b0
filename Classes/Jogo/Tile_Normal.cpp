/*
 * Builds a bare cell: the row's ground frame, with nullptr because there is nothing to add.
 */
#include "Jogo/Tile_Normal.h"

Tile_Normal* Tile_Normal::create(int linha, int coluna, engine::Sprite* tileBase,
                                 engine::Node* nodeBase, const std::string& codigoChao) {
    return criaDecorado<Tile_Normal>(linha, coluna, tileBase, nodeBase, quadroDoChao(codigoChao),
                                     nullptr, true);
}
