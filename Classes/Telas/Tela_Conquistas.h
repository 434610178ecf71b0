// The achievements overlay of the main menu; a placeholder for now.
#pragma once

#include "Telas/TelaEmConstrucao.h"

class Tela_Conquistas : public TelaEmConstrucao, public ComInstancia<Tela_Conquistas> {
  public:
    static const TelaTabela& tabela();
    // A new holder with the screen, which becomes the newest instance; null when the layout
    // cannot be read.
    static engine::Layer* get_Layer();

  protected:
    Tela_Conquistas();
    ~Tela_Conquistas() override = default;

  private:
};

class Tela_Conquistas_Loader : public TelaLoader<Tela_Conquistas, Tela_Conquistas_Loader> {};
