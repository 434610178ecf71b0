// The track of the current game as rows of tiles: what the track generator fills, the
// character hops along and erases at the top line, and the finish tiles look back on.
#pragma once

#include <vector>

class Tile_Base;

// One row of the track, column 0 first: 5 cells on even rows, 4 on odd rows. A cell is empty
// (null) only when its tile could not be built; readers treat it as not walkable.
using LinhaGrid = std::vector<Tile_Base*>;

// The track, oldest row first. Rows that scroll out are erased from the front, so a row's place
// here is not its number: every tile carries its row (getLinha, also its tag).
extern std::vector<LinhaGrid> Ex_GridGeral;
// Rows built so far in the current game, which is also the number of the next row.
extern int Ex_Linha_Maxima_Atual;

// The row of Ex_GridGeral with that number, or null when it is not (or no longer) there.
LinhaGrid* procuraLinhaGrid(int numero);
// The number of a row of Ex_GridGeral (from any tile it still holds), or -1 when it holds none.
int numeroDaLinhaGrid(const LinhaGrid& linha);
// Empties every cell that names the tile: a tile that goes calls it, so no one reads it here
// afterwards.
void tiraDaGrid(const Tile_Base* tile);
// The row a tile was laid on (Tile_Base::getLinha). Defined with the tile, so the grid needs
// only the tile's name and never includes it.
int linhaDoTile(const Tile_Base& tile);
