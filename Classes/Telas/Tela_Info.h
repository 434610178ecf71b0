// The information overlay: a word from the developer, left-aligned and scrolling; the main menu
// opens it once per version and from its button.
#pragma once

#include "Telas/TelaTextoLongo.h"

class Tela_Info : public TelaTextoLongo {
  public:
    static const TelaTabela& tabela();
    // The screen, for the caller to add at z 100; null when the layout cannot be read.
    static Tela_Info* get_Layer();

  protected:
    Tela_Info();
    ~Tela_Info() override = default;
};

class Tela_Info_Loader : public TelaLoader<Tela_Info, Tela_Info_Loader> {};
