// Tile_Bloqueio_Arvore: a tree ("T_51") on the row's ground; the cell cannot be entered.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Bloqueio_Arvore : public Tile_Base {
  public:
    static Tile_Bloqueio_Arvore* create(int linha, int coluna, engine::Sprite* tileBase,
                                        engine::Node* nodeBase, const std::string& codigoChao);
    void addElemento();

  protected:
    Tile_Bloqueio_Arvore() = default;
    ~Tile_Bloqueio_Arvore() override = default;
};
