// The credits overlay, opened from the options: who made the game, centred and scrolling.
#pragma once

#include "Telas/TelaTextoLongo.h"

class Tela_Creditos : public TelaTextoLongo, public ComInstancia<Tela_Creditos> {
  public:
    static const TelaTabela& tabela();
    // A new holder with the screen, which becomes the newest instance; null when the layout
    // cannot be read.
    static engine::Layer* get_Layer();

  protected:
    Tela_Creditos();
    ~Tela_Creditos() override = default;

  private:
};

class Tela_Creditos_Loader : public TelaLoader<Tela_Creditos, Tela_Creditos_Loader> {};
