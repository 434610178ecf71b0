// Tile_Reverse: reverse ("T_31"); swaps left and right until the next landing unless the boot
// cancels "REVERSE".
#pragma once

#include "Jogo/Tile_Base.h"

class Tile_Reverse : public Tile_Base {
  public:
    static Tile_Reverse* create(int linha, int coluna, engine::Sprite* tileBase,
                                engine::Node* nodeBase);
    void comandoTile() override;

  protected:
    Tile_Reverse() = default;
    ~Tile_Reverse() override = default;
};
