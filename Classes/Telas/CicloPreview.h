// The idle cycle of a character preview: each sequence loops a few times before the next one
// starts, jumps, nothing, a fall, then the four idle moves.
#pragma once

#include <string>

namespace engine {
class TimelineAnimation;
}

class CicloPreview {
  public:
    // At each end of a pass of `sequencia`: switches `animacao` to the next sequence, looped at
    // its own speed, once the one that ended has looped long enough.
    void sequenciaTerminou(engine::TimelineAnimation* animacao, const std::string& sequencia);

  private:
    int _contador = 0;
};
