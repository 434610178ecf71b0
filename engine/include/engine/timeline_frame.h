// A frame of a timeline: the state of each part it shows and the actions its events carry.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

// What an event frame carries. Its custom event is raised under the action's name with a
// pointer to the action as user data; parameter 3 is the event's data text.
class TimelineAction {
  public:
    static constexpr size_t kDataParameter = 3;

    TimelineAction(std::string name, std::vector<std::string> parameters)
        : _name(std::move(name)), _parameters(std::move(parameters)) {}

    const std::string& getName() const { return _name; }
    // Empty when the action has no such parameter.
    const std::string& getParameter(size_t index) const;
    const std::vector<std::string>& getParameters() const { return _parameters; }

  private:
    std::string _name;
    std::vector<std::string> _parameters;
};

// One part in one frame. The transform takes the part's anchor into the root's content
// space, its translation in timeline units (times the atlas scale gives node units).
struct TimelinePartState {
    int partId = 0;
    AffineTransform transform;
    float alpha = 1.0f;
    int z = 0;
};

struct TimelineFrame {
    // Only the parts listed here are drawn while the frame shows.
    std::vector<TimelinePartState> states;
    std::vector<TimelineAction> actions;
};

}  // namespace engine
