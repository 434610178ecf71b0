/*
 * Draws itself with the ground frame of codigoChao and, on landing, sends the AVISO_ESTRELA text
 * with one star picture to the game.
 */
#include "Jogo/Tile_Aviso_Estrela.h"

#include "Jogo/Tile_Aviso.h"

Tile_Aviso_Estrela* Tile_Aviso_Estrela::create(int linha, int coluna, engine::Sprite* tileBase,
                                               engine::Node* nodeBase,
                                               const std::string& codigoChao) {
    return criaDecorado<Tile_Aviso_Estrela>(linha, coluna, tileBase, nodeBase,
                                            quadroDoChao(codigoChao), nullptr, true);
}

// Nothing is remembered between landings, so a second landing sends the tip again.
void Tile_Aviso_Estrela::comandoTile() {
    Tile_Aviso::exibeDica(jogoAtual(), Tile_Aviso::textoComPrefixo("\n", "AVISO_ESTRELA"),
                          Tile_Aviso::figuraDeUmQuadro("Estrela_10000"));
}
