// The layout lint: reads a layout file at the narrowest, common and widest design widths and checks
// it against what its screen needs from it (members and their kinds, handler names, tagged nodes),
// so that a broken layout fails a test instead of a screen.
#pragma once

#include <string>
#include <vector>

#include "engine/layout_reader.h"

namespace engine {

struct LayoutRequirements {
    struct Member {
        std::string name;
        LayoutKind kind;
    };
    // Found by tag from the root down: {100, 7} is the root's child 100's child 7.
    struct TaggedNode {
        std::vector<int> path;
        LayoutKind kind;
    };

    // Every button that calls the handler carries one of the tags: the screen tells its
    // buttons apart by them, and a button of another tag would do nothing.
    struct HandlerTags {
        std::string handler;
        std::vector<int> tags;
    };

    // The custom class the root must name.
    std::string className;
    std::vector<Member> members;
    std::vector<std::string> handlers;
    std::vector<TaggedNode> tags;
    std::vector<HandlerTags> handlerTags = {};
};

// The widths the lint reads a layout at; the design height is always 960.
inline constexpr float kLintDesignWidths[] = {480.0f, 540.0f, 720.0f};

// Every problem found, one line each; empty when the layout serves its screen. Lines the
// reader logs while reading count as problems. The director's design size is restored after.
std::vector<std::string> lintLayout(const std::string& fileName,
                                    const LayoutRequirements& required);

}  // namespace engine
