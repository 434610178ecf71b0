// What the three text tables share: one entry of a table, and the builders of a table and of
// its long texts.
#pragma once

#include <initializer_list>
#include <span>
#include <string>

#include "engine/value.h"

struct TextoIdioma {
    const char* chave;
    std::string texto;
};

class TabelaTextos {
  public:
    TabelaTextos() = delete;
    // A fresh table holding the entries, inserted in their order.
    static engine::ValueMap monta(std::span<const TextoIdioma> textos);
    // The lines joined by one line feed each, so an empty line gives two in a row.
    static std::string juntaLinhas(std::initializer_list<std::string> linhas);
};
