// Tile_Aviso_Lava: a notice tile ("T_67") that pauses the game with a tip about lava.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Aviso_Lava : public Tile_Base {
  public:
    static Tile_Aviso_Lava* create(int linha, int coluna, engine::Sprite* tileBase,
                                   engine::Node* nodeBase, const std::string& codigoChao);
    void comandoTile() override;

  protected:
    Tile_Aviso_Lava() = default;
    ~Tile_Aviso_Lava() override = default;
};
