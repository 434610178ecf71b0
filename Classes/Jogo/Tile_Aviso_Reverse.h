// Tile_Aviso_Reverse: a notice tile ("T_63") that pauses the game with a tip about reverse tiles.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Aviso_Reverse : public Tile_Base {
  public:
    static Tile_Aviso_Reverse* create(int linha, int coluna, engine::Sprite* tileBase,
                                      engine::Node* nodeBase, const std::string& codigoChao);
    void comandoTile() override;

  protected:
    Tile_Aviso_Reverse() = default;
    ~Tile_Aviso_Reverse() override = default;
};
