// Timed inputs and records for runs without a person: one per line, the frame number (from 1)
// and then what happens at that frame (see docs/input-scripts.md). Empty lines and lines
// starting with "#" are skipped. A script with a bad line is not played at all: every bad
// line gets a message naming it.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node_query.h"

namespace desktop {

struct ScriptedInput {
    enum class Kind {
        Tap,
        TapNode,
        Down,
        Move,
        Up,
        Back,
        Menu,
        Text,
        Wait,
        Dump,
        Shot,
        // What the window's own devices do, through the same path as a person's: the mouse's
        // left button, its wheel, a key, and the window made another size.
        Click,
        ClickNode,
        Wheel,
        Key,
        Resize,
    };

    int frame = 1;
    // Where it stands in the script, for messages.
    int line = 0;
    std::string source;
    Kind kind = Kind::Tap;
    engine::Vec2 point;
    // TapNode and ClickNode: what to tap, looked up when its frame comes.
    engine::NodeSelector selector;
    // Written "tap?" or "click?": nothing happens when no node matches.
    bool optional = false;
    // The typed text, the file a dump or a shot writes, or the name of a key.
    std::string text;
    // Key: SDL's code for it.
    int keyCode = 0;
    // Wheel: notches turned, away from the player when positive.
    float notches = 0.0f;
    // Resize: the window's new size.
    int width = 0;
    int height = 0;
    // Wait: wall time to let pass before the frame, for replies from a server.
    int milliseconds = 0;

    // Dumps and shots record the frame once it has run; the rest reach it before it runs.
    bool recordsTheFrame() const { return kind == Kind::Dump || kind == Kind::Shot; }
    // Taps or clicks a node picked by a selector.
    bool picksANode() const { return kind == Kind::TapNode || kind == Kind::ClickNode; }
    // "input script line 4".
    std::string where() const;
};

struct InputScript {
    // In the order they play: by frame, then as written.
    std::vector<ScriptedInput> inputs;
    // One message per bad line.
    std::vector<std::string> errors;
};

InputScript parseInputScript(const std::string& text);

}  // namespace desktop
