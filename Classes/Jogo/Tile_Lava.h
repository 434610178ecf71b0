// Tile_Lava: lava ("T_12"); landing burns the character unless the boot cancels "LAVA".
#pragma once

#include "Jogo/Tile_Base.h"

class Tile_Lava : public Tile_Base {
  public:
    static Tile_Lava* create(int linha, int coluna, engine::Sprite* tileBase,
                             engine::Node* nodeBase);
    void comandoTile() override;
    void somTile() override;
    void addParticulas();

  protected:
    Tile_Lava() = default;
    ~Tile_Lava() override = default;
};
