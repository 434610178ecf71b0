/*
 * Reads action parameters by index, tolerating indexes past the end.
 */
#include "engine/timeline_frame.h"

namespace engine {

const std::string& TimelineAction::getParameter(size_t index) const {
    // Static, because a reference to it is returned.
    static const std::string kNone;
    return index < _parameters.size() ? _parameters[index] : kNone;
}

}  // namespace engine
