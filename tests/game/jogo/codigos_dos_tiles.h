// Reads a built track back as tile codes, so tests compare what was actually built: a kind's
// own code, the ground code of a ground tile (from its picture), "F_0x" for a finish tile on
// ground "T_0x", and "----" for an empty cell.
#pragma once

#include <string>
#include <vector>

#include "Jogo/Map_Controller.h"

std::string codigoDoTile(const Tile_Base* tile);
// The ground code whose picture the tile shows ("T_02" to "T_05"), or "T_??".
std::string chaoDoTile(const Tile_Base* tile);
// One text per row of Ex_GridGeral: its codes from column 0, separated by blanks.
std::vector<std::string> codigosDoGrid();
