// Tile_Placa: the sign post ("T_90") beside a notice tile; the cell cannot be entered.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Placa : public Tile_Base {
  public:
    static Tile_Placa* create(int linha, int coluna, engine::Sprite* tileBase,
                              engine::Node* nodeBase, const std::string& codigoChao);
    void addElemento();

  protected:
    Tile_Placa() = default;
    ~Tile_Placa() override = default;
};
