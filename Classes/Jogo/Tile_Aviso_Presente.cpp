/*
 * Wears the ground frame of codigoChao and, on landing, sends the AVISO_PRESENTE text with one
 * present picture to the game.
 */
#include "Jogo/Tile_Aviso_Presente.h"

#include "Jogo/Tile_Aviso.h"

Tile_Aviso_Presente* Tile_Aviso_Presente::create(int linha, int coluna, engine::Sprite* tileBase,
                                                 engine::Node* nodeBase,
                                                 const std::string& codigoChao) {
    return criaDecorado<Tile_Aviso_Presente>(linha, coluna, tileBase, nodeBase,
                                             quadroDoChao(codigoChao), nullptr, true);
}

// The prefix is two line breaks, where the other notices with a picture use one, so the text
// starts a line lower.
void Tile_Aviso_Presente::comandoTile() {
    Tile_Aviso::exibeDica(jogoAtual(), Tile_Aviso::textoComPrefixo("\n\n", "AVISO_PRESENTE"),
                          Tile_Aviso::figuraDeUmQuadro("Presente_010000"));
}
