#include "engine/draw_list.h"

namespace engine {

std::array<Vec2, 4> boxCorners(const AffineTransform& world, float x, float y, float w, float h) {
    return {world.apply({x, y}), world.apply({x + w, y}), world.apply({x, y + h}),
            world.apply({x + w, y + h})};
}

void DrawList::addRect(const AffineTransform& transform, Size size, Color4B color) {
    DrawQuad quad;
    quad.corners = boxCorners(transform, 0, 0, size.width, size.height);
    quad.colors = {color, color, color, color};
    addQuad(quad);
}

}  // namespace engine
