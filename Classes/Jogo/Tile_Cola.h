// Tile_Cola: glue ("T_22") on the row's ground; holds the character until three taps unless
// the boot cancels "COLA".
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Cola : public Tile_Base {
  public:
    static Tile_Cola* create(int linha, int coluna, engine::Sprite* tileBase,
                             engine::Node* nodeBase, const std::string& codigoChao);
    void comandoTile() override;
    void somTile() override;
    void addElemento();

  protected:
    Tile_Cola() = default;
    ~Tile_Cola() override = default;
};
