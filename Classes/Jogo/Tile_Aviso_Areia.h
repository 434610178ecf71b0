// Tile_Aviso_Areia: a notice tile ("T_65") that pauses the game with a tip about quicksand.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Aviso_Areia : public Tile_Base {
  public:
    static Tile_Aviso_Areia* create(int linha, int coluna, engine::Sprite* tileBase,
                                    engine::Node* nodeBase, const std::string& codigoChao);
    void comandoTile() override;

  protected:
    Tile_Aviso_Areia() = default;
    ~Tile_Aviso_Areia() override = default;
};
