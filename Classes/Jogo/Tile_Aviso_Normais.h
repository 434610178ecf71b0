// Tile_Aviso_Normais: a notice tile ("T_60") that pauses the game with a tip about the safe ground
// kinds.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Aviso_Normais : public Tile_Base {
  public:
    static Tile_Aviso_Normais* create(int linha, int coluna, engine::Sprite* tileBase,
                                      engine::Node* nodeBase, const std::string& codigoChao);
    void comandoTile() override;

  protected:
    Tile_Aviso_Normais() = default;
    ~Tile_Aviso_Normais() override = default;
};
