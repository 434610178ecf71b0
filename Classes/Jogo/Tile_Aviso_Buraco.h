// Tile_Aviso_Buraco: a notice tile ("T_66") that pauses the game with a tip about holes.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Aviso_Buraco : public Tile_Base {
  public:
    static Tile_Aviso_Buraco* create(int linha, int coluna, engine::Sprite* tileBase,
                                     engine::Node* nodeBase, const std::string& codigoChao);
    void comandoTile() override;

  protected:
    Tile_Aviso_Buraco() = default;
    ~Tile_Aviso_Buraco() override = default;
};
