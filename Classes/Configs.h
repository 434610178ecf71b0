// Configs: the game's stored settings, catalogues, points rule, dressing and UI helpers, all as
// static functions; and the global catalogues they fill.
#pragma once

#include "engine/value.h"

extern engine::ValueMap Ex_Idioma;
extern engine::ValueMap Ex_Skins;
extern engine::ValueMapIntKey Ex_Fases;
extern engine::ValueMapIntKey Ex_Itens;
extern engine::ValueMap Ex_Animacoes;

class Configs {
  public:
    Configs() = delete;
};
