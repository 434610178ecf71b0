// The running scene written out as JSON, for scripted checks of a run: what each node is, what
// the layout called it and where it stands on the screen. The same scene gives the same bytes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/director.h"

namespace engine {

// `frame` is the frame just run, counted from 1.
std::string dumpScene(const Director& director, uint64_t frame);

}  // namespace engine
