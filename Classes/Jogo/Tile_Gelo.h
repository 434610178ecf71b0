// Tile_Gelo: ice ("T_21"); freezes the character for a moment unless the boot cancels "GELO".
#pragma once

#include "Jogo/Tile_Base.h"

class Tile_Gelo : public Tile_Base {
  public:
    static Tile_Gelo* create(int linha, int coluna, engine::Sprite* tileBase,
                             engine::Node* nodeBase);
    void comandoTile() override;
    void somTile() override;
    void addParticulas();

  protected:
    Tile_Gelo() = default;
    ~Tile_Gelo() override = default;
};
