/*
 * Builds a lava cell with particles; landing, unless the boot cancels it, writes the game-over
 * text and then has the running game burn the character.
 */
#include "Jogo/Tile_Lava.h"

#include "Jogo/Partida.h"
#include "SoundEngine.h"

Tile_Lava* Tile_Lava::create(int linha, int coluna, engine::Sprite* tileBase,
                             engine::Node* nodeBase) {
    return criaDecorado<Tile_Lava>(linha, coluna, tileBase, nodeBase, "Tile_Lava0000",
                                   &Tile_Lava::addParticulas, true);
}

void Tile_Lava::addParticulas() {
    adicionaParticulas("res/Particula-Lava.plist");
}

void Tile_Lava::comandoTile() {
    if (botaCancela("LAVA"))
        return;
    escreveFimDeJogo("OVER_TEXTO_LAVA");
    if (Partida* jogo = jogoAtual())
        jogo->playerQueimando();
}

// This does not look at the boot, so a cancelled burn does not silence it here.
void Tile_Lava::somTile() {
    SoundEngine::getInstance()->Play_SOM_LAVA();
}
