// Tile_Aviso_Estrela: a notice tile ("T_69") that pauses the game with a tip about stars.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Aviso_Estrela : public Tile_Base {
  public:
    static Tile_Aviso_Estrela* create(int linha, int coluna, engine::Sprite* tileBase,
                                      engine::Node* nodeBase, const std::string& codigoChao);
    void comandoTile() override;

  protected:
    Tile_Aviso_Estrela() = default;
    ~Tile_Aviso_Estrela() override = default;
};
