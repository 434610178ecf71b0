/*
 * Builds world-space corners for axis-aligned local boxes and from them either a colored quad or
 * an enclosing rectangle.
 */
#include "engine/draw_list.h"

#include <algorithm>

namespace engine {

std::array<Vec2, 4> boxCorners(const AffineTransform& world, float x, float y, float w, float h) {
    // Corners go row by row, not around the edge: origin, +w, +h, then both. Code reading the
    // array depends on this order.
    return {world.apply({x, y}), world.apply({x + w, y}), world.apply({x, y + h}),
            world.apply({x + w, y + h})};
}

Rect boxBounds(const AffineTransform& transform, float w, float h) {
    const auto corners = boxCorners(transform, 0, 0, w, h);
    // Seeding from a real corner keeps boxes wholly at negative coordinates correct.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void DrawList::addRect(const AffineTransform& transform, Size size, Color4B color) {
    DrawQuad quad;
    quad.corners = boxCorners(transform, 0, 0, size.width, size.height);
    quad.colors = {color, color, color, color};
    addQuad(quad);
}

}  // namespace engine
