// The scoreboard overlay of the main menu; a placeholder for now.
#pragma once

#include "Telas/TelaEmConstrucao.h"

class Tela_Placar : public TelaEmConstrucao, public ComInstancia<Tela_Placar> {
  public:
    static const TelaTabela& tabela();
    // A new holder with the screen, which becomes the newest instance; null when the layout
    // cannot be read.
    static engine::Layer* get_Layer();

  protected:
    Tela_Placar();
    ~Tela_Placar() override = default;

  private:
};

class Tela_Placar_Loader : public TelaLoader<Tela_Placar, Tela_Placar_Loader> {};
