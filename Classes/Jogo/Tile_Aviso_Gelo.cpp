/*
 * Wears the ground frame of codigoChao and, on landing, sends the AVISO_GELO text with one ice
 * tile picture to the game.
 */
#include "Jogo/Tile_Aviso_Gelo.h"

#include "Jogo/Tile_Aviso.h"

Tile_Aviso_Gelo* Tile_Aviso_Gelo::create(int linha, int coluna, engine::Sprite* tileBase,
                                         engine::Node* nodeBase, const std::string& codigoChao) {
    // The null decorator means no elements are registered; the flag makes the cell walkable.
    return criaDecorado<Tile_Aviso_Gelo>(linha, coluna, tileBase, nodeBase,
                                         quadroDoChao(codigoChao), nullptr, true);
}

void Tile_Aviso_Gelo::comandoTile() {
    Tile_Aviso::exibeDica(jogoAtual(), Tile_Aviso::textoComPrefixo("\n", "AVISO_GELO"),
                          Tile_Aviso::figuraDeUmQuadro("Tile_Gelo0000"));
}
