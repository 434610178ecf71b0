/*
 * Builds the reverse cell, whose landing raises the shared Ex_Reverse flag.
 */
#include "Jogo/Tile_Reverse.h"

#include "Jogo/Player.h"

Tile_Reverse* Tile_Reverse::create(int linha, int coluna, engine::Sprite* tileBase,
                                   engine::Node* nodeBase) {
    return criaDecorado<Tile_Reverse>(linha, coluna, tileBase, nodeBase, "Tile_Reverse0000",
                                      nullptr, true);
}

void Tile_Reverse::comandoTile() {
    // Only raises the flag: a cancelled landing leaves it as it was.
    if (!botaCancela("REVERSE"))
        Ex_Reverse = true;
}
