// Tile_Aviso: a notice tile that no code names and no flow builds (its landing only logs), and
// the steps every notice kind shares to show its tip through the running game.
#pragma once

#include <string>

#include "Jogo/Tile_Base.h"

class Tile_Aviso : public Tile_Base {
  public:
    static Tile_Aviso* create(int linha, int coluna, engine::Sprite* tileBase,
                              engine::Node* nodeBase, const std::string& codigoChao);
    void comandoTile() override;

    // The tip: title "AVISO_DICA" and the given text, with the picture (which the dialog takes
    // over; may be null), shown by that game (none when null).
    static void exibeDica(Partida* jogo, const std::string& texto, engine::Node* figura);
    // A text of the current language's table; a missing key reads as empty.
    static std::string texto(const char* chave);
    // The prefix followed by the text of that key.
    static std::string textoComPrefixo(const char* prefixo, const char* chave);
    // A new empty node holding one sprite of that frame at its origin.
    static engine::Node* figuraDeUmQuadro(const char* quadro);

  protected:
    Tile_Aviso() = default;
    ~Tile_Aviso() override = default;
};
