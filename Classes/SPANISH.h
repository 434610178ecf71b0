// The Spanish text table: the game's 100 text keys with their texts.
#pragma once

#include "engine/value.h"

class SPANISH {
  public:
    SPANISH() = delete;
    // Builds a fresh table each call; the caller owns it.
    static engine::ValueMap get_idioma();
};
