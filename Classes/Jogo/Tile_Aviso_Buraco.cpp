/*
 * Looks like plain ground, and on landing hands the game the AVISO_BURACO text with the frame
 * Tile_Areia places behind its sand.
 */
#include "Jogo/Tile_Aviso_Buraco.h"

#include "Jogo/Tile_Aviso.h"

Tile_Aviso_Buraco* Tile_Aviso_Buraco::create(int linha, int coluna, engine::Sprite* tileBase,
                                             engine::Node* nodeBase,
                                             const std::string& codigoChao) {
    // With "T_66" itself as codigoChao there is no frame and no tile; it must be a ground code.
    return criaDecorado<Tile_Aviso_Buraco>(linha, coluna, tileBase, nodeBase,
                                           quadroDoChao(codigoChao), nullptr, true);
}

void Tile_Aviso_Buraco::comandoTile() {
    Tile_Aviso::exibeDica(jogoAtual(), Tile_Aviso::textoComPrefixo("\n", "AVISO_BURACO"),
                          Tile_Aviso::figuraDeUmQuadro("Tile_Interno0000"));
}
