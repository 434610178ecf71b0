// Tile_Aviso_Cola: a notice tile ("T_70") that pauses the game with a tip about glue.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Aviso_Cola : public Tile_Base {
  public:
    static Tile_Aviso_Cola* create(int linha, int coluna, engine::Sprite* tileBase,
                                   engine::Node* nodeBase, const std::string& codigoChao);
    void comandoTile() override;

  protected:
    Tile_Aviso_Cola() = default;
    ~Tile_Aviso_Cola() override = default;
};
