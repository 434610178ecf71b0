/*
 * Looks like plain ground, and on landing hands the game the AVISO_AREIA text with the same frame
 * Tile_Areia is drawn with.
 */
#include "Jogo/Tile_Aviso_Areia.h"

#include "Jogo/Tile_Aviso.h"

Tile_Aviso_Areia* Tile_Aviso_Areia::create(int linha, int coluna, engine::Sprite* tileBase,
                                           engine::Node* nodeBase, const std::string& codigoChao) {
    // A code outside T_02 to T_05 gives no frame, and create returns null.
    return criaDecorado<Tile_Aviso_Areia>(linha, coluna, tileBase, nodeBase,
                                          quadroDoChao(codigoChao), nullptr, true);
}

void Tile_Aviso_Areia::comandoTile() {
    Tile_Aviso::exibeDica(jogoAtual(), Tile_Aviso::textoComPrefixo("\n", "AVISO_AREIA"),
                          Tile_Aviso::figuraDeUmQuadro("Tile_Areia0000"));
}
