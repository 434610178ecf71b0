/*
 * Derives each named point from one rectangle, the director's visible origin and size, so a
 * shifted origin moves all the points together.
 */
#include "VisibleArea.h"

#include "engine/director.h"

namespace {

engine::Rect visible() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    return {origin.x, origin.y, size.width, size.height};
}

}  // namespace

engine::Vec2 VisibleArea::centre() {
    const engine::Rect r = visible();
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

engine::Vec2 VisibleArea::left() {
    const engine::Rect r = visible();
    return {r.origin.x, r.origin.y + r.size.height / 2};
}

engine::Vec2 VisibleArea::right() {
    const engine::Rect r = visible();
    return {r.origin.x + r.size.width, r.origin.y + r.size.height / 2};
}

// Adds the height because y grows upwards: origin (0, 40) and size 640x880 give (320, 920).
engine::Vec2 VisibleArea::top() {
    const engine::Rect r = visible();
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height};
}
