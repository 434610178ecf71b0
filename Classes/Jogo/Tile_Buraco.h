// Tile_Buraco: a hole ("T_13"); the character falls unless the boot cancels "BURACO".
#pragma once

#include "Jogo/Tile_Base.h"

class Tile_Buraco : public Tile_Base {
  public:
    static Tile_Buraco* create(int linha, int coluna, engine::Sprite* tileBase,
                               engine::Node* nodeBase);
    void comandoTile() override;
    void somTile() override;

  protected:
    Tile_Buraco() = default;
    ~Tile_Buraco() override = default;
};
