// Timed inputs for runs without a person: one per line, the frame number (from 1) and then
// "tap X Y" in design units, "back", "menu" or "text" with a quoted string. Empty lines and
// lines starting with "#" are skipped; a bad line is reported and skipped, the rest still play.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"

namespace desktop {

struct ScriptedInput {
    enum class Kind { Tap, Back, Menu, Text };

    int frame = 1;
    Kind kind = Kind::Tap;
    engine::Vec2 point;
    std::string text;
};

struct InputScript {
    // In the order they play: by frame, then as written.
    std::vector<ScriptedInput> inputs;
    // One message per bad line.
    std::vector<std::string> errors;
};

InputScript parseInputScript(const std::string& text);

}  // namespace desktop
