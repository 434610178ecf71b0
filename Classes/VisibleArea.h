// Named points of the part of the design area the screen shows, read afresh on every call so
// they follow any change of the design resolution.
#pragma once

#include "engine/geometry.h"

class VisibleArea {
  public:
    VisibleArea() = delete;

    static engine::Vec2 centre();
    // The middle of the left and right edges, and of the top edge.
    static engine::Vec2 left();
    static engine::Vec2 right();
    static engine::Vec2 top();
};
