/*
 * Holds the game-over panel's two texts and registers their clearing.
 */
#include "Jogo/Partida.h"

#include "engine/global_state.h"

std::string Ex_GameOver_Titulo;
std::string Ex_GameOver_Label;
const engine::GlobalReset kZeraFimDeJogo([] {
    Ex_GameOver_Titulo.clear();
    Ex_GameOver_Label.clear();
});
