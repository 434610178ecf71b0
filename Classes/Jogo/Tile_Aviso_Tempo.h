// Tile_Aviso_Tempo: a notice tile ("T_61") that pauses the game with a tip about the mountain at
// the top of the track.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Aviso_Tempo : public Tile_Base {
  public:
    static Tile_Aviso_Tempo* create(int linha, int coluna, engine::Sprite* tileBase,
                                    engine::Node* nodeBase, const std::string& codigoChao);
    void comandoTile() override;

  protected:
    Tile_Aviso_Tempo() = default;
    ~Tile_Aviso_Tempo() override = default;
};
