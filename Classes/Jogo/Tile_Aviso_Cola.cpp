/*
 * Draws itself with the ground frame of codigoChao, so only the landing, which sends the
 * AVISO_COLA text and a glue picture, sets it apart.
 */
#include "Jogo/Tile_Aviso_Cola.h"

#include "Jogo/Tile_Aviso.h"

Tile_Aviso_Cola* Tile_Aviso_Cola::create(int linha, int coluna, engine::Sprite* tileBase,
                                         engine::Node* nodeBase, const std::string& codigoChao) {
    return criaDecorado<Tile_Aviso_Cola>(linha, coluna, tileBase, nodeBase,
                                         quadroDoChao(codigoChao), nullptr, true);
}

// Without a game jogoAtual logs and no tip appears.
void Tile_Aviso_Cola::comandoTile() {
    Tile_Aviso::exibeDica(jogoAtual(), Tile_Aviso::textoComPrefixo("\n", "AVISO_COLA"),
                          Tile_Aviso::figuraDeUmQuadro("Cola_10000"));
}
