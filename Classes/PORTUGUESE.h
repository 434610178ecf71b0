// The Portuguese text table: the game's 100 text keys with their texts.
#pragma once

#include "engine/value.h"

class PORTUGUESE {
  public:
    PORTUGUESE() = delete;
    // Builds a fresh table each call; the caller owns it.
    static engine::ValueMap get_idioma();
};
