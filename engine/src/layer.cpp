/*
 * Supplies window-sized container nodes and two painted kinds, a flat rectangle and a two-colour
 * gradient. The painted kinds run Layer::init() first for the anchor and window size, then set
 * their own state. At draw time both start from getDisplayedColor4() and add one shape to the draw
 * list under the world transform.
 */
#include "engine/layer.h"

#include <cmath>

#include "engine/director.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    setAnchorPoint({0.0f, 0.0f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createAutoreleased<LayerColor>(color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init() {
    return init(Color4B{0, 0, 0, 0});
}

bool LayerColor::init(const Color4B& color) {
    const Size& size = Director::getInstance()->getWinSize();
    return init(color, size.width, size.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    // Layer::init() sets the window's size, so the caller's size has to come after it.
    Layer::init();
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(DrawList& list, const AffineTransform& world) const {
    list.addRect(world, getContentSize(), getDisplayedColor4());
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, Vec2 direction) {
    return createAutoreleased<LayerGradient>(start, end, direction);
}

bool LayerGradient::init() {
    return init({0, 0, 0, 0}, {0, 0, 0, 0}, {0, -1});
}

bool LayerGradient::init(const Color4B& start, const Color4B& end, Vec2 direction) {
    Layer::init();
    // The start colour lives in the node's own colour, which draw() reads back through
    // getDisplayedColor4(); its opacity is kept apart.
    setColor({start.r, start.g, start.b});
    _startOpacity = start.a;
    _endColor = {end.r, end.g, end.b};
    _endOpacity = end.a;
    _direction = direction;
    return true;
}

void LayerGradient::draw(DrawList& list, const AffineTransform& world) const {
    const Size& size = getContentSize();
    DrawQuad quad;
    quad.corners = boxCorners(world, 0, 0, size.width, size.height);
    const Color4B shown = getDisplayedColor4();
    // Scales an end's own alpha by the node's: 128 under a shown alpha of 128 gives 128 * 128 /
    // 255 = 64.
    const auto fade = [&](uint8_t own) { return static_cast<uint8_t>(own * shown.a / 255); };
    const Color3B endShown = _endColor;
    const Color4B start{shown.r, shown.g, shown.b, fade(_startOpacity)};
    const Color4B end{endShown.r, endShown.g, endShown.b, fade(_endOpacity)};
    // Each corner mixes by how far it lies along the direction, centred on the box.
    const float length = std::sqrt(_direction.x * _direction.x + _direction.y * _direction.y);
    // A zero vector has no direction to normalise, so it falls back to straight down.
    const Vec2 dir = length > 0 ? Vec2{_direction.x / length, _direction.y / length} : Vec2{0, -1};
    const Vec2 unit[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    const float reach = std::fabs(dir.x) + std::fabs(dir.y);
    for (int i = 0; i < 4; ++i) {
        // Dividing by reach keeps along within -1 to 1. Direction (0, -1) gives t = 1, the end
        // colour, at y = -1 and t = 0 at y = 1.
        const float along = (unit[i].x * dir.x + unit[i].y * dir.y) / (reach > 0 ? reach : 1.0f);
        const float t = (along + 1.0f) / 2.0f;
        auto mix = [t](uint8_t a, uint8_t b) {
            return static_cast<uint8_t>(std::lround(a + (b - a) * t));
        };
        quad.colors[static_cast<size_t>(i)] = {mix(start.r, end.r), mix(start.g, end.g),
                                               mix(start.b, end.b), mix(start.a, end.a)};
    }
    list.addQuad(quad);
}

}  // namespace engine
