/*
 * Holds the track's rows as bare tile pointers, so erasing a row or cell does not delete a tile;
 * rows are found by the number their tiles carry.
 */
#include "Jogo/GridGeral.h"

#include "engine/global_state.h"

std::vector<LinhaGrid> Ex_GridGeral;
int Ex_Linha_Maxima_Atual = 0;
const engine::GlobalReset kZeraGrid([] {
    Ex_GridGeral.clear();
    Ex_Linha_Maxima_Atual = 0;
});

LinhaGrid* procuraLinhaGrid(int numero) {
    for (LinhaGrid& linha : Ex_GridGeral) {
        if (numeroDaLinhaGrid(linha) == numero)
            return &linha;
    }
    return nullptr;
}

int numeroDaLinhaGrid(const LinhaGrid& linha) {
    for (const Tile_Base* tile : linha) {
        if (tile)
            return linhaDoTile(*tile);
    }
    return -1;
}

// Keeps each row's length, so the other tiles stay at their columns.
void tiraDaGrid(const Tile_Base* tile) {
    for (LinhaGrid& linha : Ex_GridGeral) {
        for (Tile_Base*& casa : linha) {
            if (casa == tile)
                casa = nullptr;
        }
    }
}
