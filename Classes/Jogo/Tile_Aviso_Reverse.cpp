/*
 * Wears the ground frame of codigoChao and, on landing, sends the AVISO_REVERSE text with a
 * reverse tile picture to the game.
 */
#include "Jogo/Tile_Aviso_Reverse.h"

#include "Jogo/Tile_Aviso.h"

Tile_Aviso_Reverse* Tile_Aviso_Reverse::create(int linha, int coluna, engine::Sprite* tileBase,
                                               engine::Node* nodeBase,
                                               const std::string& codigoChao) {
    return criaDecorado<Tile_Aviso_Reverse>(linha, coluna, tileBase, nodeBase,
                                            quadroDoChao(codigoChao), nullptr, true);
}

// This only explains the effect: Ex_Reverse is not touched here, so the next tap is not mirrored
// by it.
void Tile_Aviso_Reverse::comandoTile() {
    Tile_Aviso::exibeDica(jogoAtual(), Tile_Aviso::textoComPrefixo("\n", "AVISO_REVERSE"),
                          Tile_Aviso::figuraDeUmQuadro("Tile_Reverse0000"));
}
