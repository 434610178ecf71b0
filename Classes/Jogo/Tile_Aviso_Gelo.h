// Tile_Aviso_Gelo: a notice tile ("T_64") that pauses the game with a tip about ice.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Aviso_Gelo : public Tile_Base {
  public:
    static Tile_Aviso_Gelo* create(int linha, int coluna, engine::Sprite* tileBase,
                                   engine::Node* nodeBase, const std::string& codigoChao);
    void comandoTile() override;

  protected:
    Tile_Aviso_Gelo() = default;
    ~Tile_Aviso_Gelo() override = default;
};
