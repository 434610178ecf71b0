/*
 * Wears the ground frame of codigoChao and, on landing, only sends the AVISO_LAVA text and a lava
 * picture; it does not consult the boot.
 */
#include "Jogo/Tile_Aviso_Lava.h"

#include "Jogo/Tile_Aviso.h"

Tile_Aviso_Lava* Tile_Aviso_Lava::create(int linha, int coluna, engine::Sprite* tileBase,
                                         engine::Node* nodeBase, const std::string& codigoChao) {
    // An unknown ground code gives null here, so callers must check.
    return criaDecorado<Tile_Aviso_Lava>(linha, coluna, tileBase, nodeBase,
                                         quadroDoChao(codigoChao), nullptr, true);
}

void Tile_Aviso_Lava::comandoTile() {
    Tile_Aviso::exibeDica(jogoAtual(), Tile_Aviso::textoComPrefixo("\n", "AVISO_LAVA"),
                          Tile_Aviso::figuraDeUmQuadro("Tile_Lava0000"));
}
