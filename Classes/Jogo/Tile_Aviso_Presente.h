// Tile_Aviso_Presente: a notice tile ("T_68") that pauses the game with a tip about presents.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Aviso_Presente : public Tile_Base {
  public:
    static Tile_Aviso_Presente* create(int linha, int coluna, engine::Sprite* tileBase,
                                       engine::Node* nodeBase, const std::string& codigoChao);
    void comandoTile() override;

  protected:
    Tile_Aviso_Presente() = default;
    ~Tile_Aviso_Presente() override = default;
};
