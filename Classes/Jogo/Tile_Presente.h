// Tile_Presente: a present ("T_41") on the row's ground; landing draws a prize.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Presente : public Tile_Base {
  public:
    static Tile_Presente* create(int linha, int coluna, engine::Sprite* tileBase,
                                 engine::Node* nodeBase, const std::string& codigoChao);
    void comandoTile() override;
    void addElemento();
    void addParticulas();

  protected:
    Tile_Presente() = default;
    ~Tile_Presente() override = default;
};
