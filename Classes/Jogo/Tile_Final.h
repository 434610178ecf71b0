// Tile_Final: a cell of the finish rows, on the row's ground, pulled up to 27 units below the
// row before it so the finish rows stand close together.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Final : public Tile_Base {
  public:
    static Tile_Final* create(int linha, int coluna, engine::Sprite* tileBase,
                              engine::Node* nodeBase, const std::string& codigoChao);

  protected:
    Tile_Final() = default;
    ~Tile_Final() override = default;
};
