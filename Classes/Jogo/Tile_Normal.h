// Tile_Normal: a plain ground cell ("T_02" to "T_05"); landing on it does nothing.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Normal : public Tile_Base {
  public:
    static Tile_Normal* create(int linha, int coluna, engine::Sprite* tileBase,
                               engine::Node* nodeBase, const std::string& codigoChao);

  protected:
    Tile_Normal() = default;
    ~Tile_Normal() override = default;
};
