// Tile_Bloqueio_Pedra: a rock ("T_53") on the row's ground; the cell cannot be entered.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Bloqueio_Pedra : public Tile_Base {
  public:
    static Tile_Bloqueio_Pedra* create(int linha, int coluna, engine::Sprite* tileBase,
                                       engine::Node* nodeBase, const std::string& codigoChao);
    void addElemento();

  protected:
    Tile_Bloqueio_Pedra() = default;
    ~Tile_Bloqueio_Pedra() override = default;
};
