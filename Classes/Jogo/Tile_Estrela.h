// Tile_Estrela: a star ("T_45") on the row's ground; landing gives 10 bonus points.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Estrela : public Tile_Base {
  public:
    static Tile_Estrela* create(int linha, int coluna, engine::Sprite* tileBase,
                                engine::Node* nodeBase, const std::string& codigoChao);
    void comandoTile() override;
    void addElemento();
    void addParticulas();

  protected:
    Tile_Estrela() = default;
    ~Tile_Estrela() override = default;
};
