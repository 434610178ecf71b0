// Tile_Areia: quicksand ("T_11"). It always sinks under the character, who falls with it
// unless the boot cancels "BURACO"; the hole picture behind it then shows.
#pragma once

#include "Jogo/Tile_Base.h"

class Tile_Areia : public Tile_Base {
  public:
    static Tile_Areia* create(int linha, int coluna, engine::Sprite* tileBase,
                              engine::Node* nodeBase);
    void comandoTile() override;
    void addFundo();

  protected:
    Tile_Areia() = default;
    ~Tile_Areia() override = default;
};
