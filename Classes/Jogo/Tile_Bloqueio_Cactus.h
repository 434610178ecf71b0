// Tile_Bloqueio_Cactus: a cactus ("T_52") on the row's ground; the cell cannot be entered.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Bloqueio_Cactus : public Tile_Base {
  public:
    static Tile_Bloqueio_Cactus* create(int linha, int coluna, engine::Sprite* tileBase,
                                        engine::Node* nodeBase, const std::string& codigoChao);
    void addElemento();

  protected:
    Tile_Bloqueio_Cactus() = default;
    ~Tile_Bloqueio_Cactus() override = default;
};
