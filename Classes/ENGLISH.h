// The English text table: the game's 100 text keys with their texts.
#pragma once

#include "engine/value.h"

class ENGLISH {
  public:
    ENGLISH() = delete;
    // Builds a fresh table each call; the caller owns it.
    static engine::ValueMap get_idioma();
};
