/*
 * Builds an ice cell with its own ground picture and particles, and on landing has the running
 * game freeze the character unless the boot cancels the effect.
 */
#include "Jogo/Tile_Gelo.h"

#include "Jogo/Partida.h"

Tile_Gelo* Tile_Gelo::create(int linha, int coluna, engine::Sprite* tileBase,
                             engine::Node* nodeBase) {
    return criaDecorado<Tile_Gelo>(linha, coluna, tileBase, nodeBase, "Tile_Gelo0000",
                                   &Tile_Gelo::addParticulas, true);
}

void Tile_Gelo::addParticulas() {
    adicionaParticulas("res/Particula-Gelo.plist");
}

void Tile_Gelo::comandoTile() {
    if (botaCancela("GELO"))
        return;
    if (Partida* jogo = jogoAtual())
        jogo->playerCongelando();
}

void Tile_Gelo::somTile() {}
