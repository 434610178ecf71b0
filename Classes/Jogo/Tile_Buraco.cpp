/*
 * Builds the hole cell; on landing, unless the boot cancels the effect, it writes the game-over
 * text and then has the running game drop the character.
 */
#include "Jogo/Tile_Buraco.h"

#include "Jogo/Partida.h"

Tile_Buraco* Tile_Buraco::create(int linha, int coluna, engine::Sprite* tileBase,
                                 engine::Node* nodeBase) {
    return criaDecorado<Tile_Buraco>(linha, coluna, tileBase, nodeBase, "Tile_Interno0000", nullptr,
                                     true);
}

void Tile_Buraco::comandoTile() {
    if (botaCancela("BURACO"))
        return;
    escreveFimDeJogo("OVER_TEXTO_BURACO");
    if (Partida* jogo = jogoAtual())
        jogo->playerCaindo();
}

void Tile_Buraco::somTile() {}
