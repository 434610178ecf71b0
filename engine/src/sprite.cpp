/*
 * Draws one sprite frame as a textured quad. The ways to create a sprite, by frame name, frame or
 * file, all end in initWithSpriteFrame, which also gives the node the frame's original size.
 * Drawing goes through addFramePart, a free function that can also draw just a part of a frame; it
 * places the trimmed picture inside the original size, cuts it to the part and works out the
 * texture coordinates.
 */
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createAutoreleasedWith<Sprite>(&Sprite::initWithSpriteFrameName, name);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleasedWith<Sprite>(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithFile(const std::string& name) {
    return createAutoreleasedWith<Sprite>(&Sprite::initWithFile, name);
}

bool Sprite::init() {
    return Node::init();
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    // A missing frame makes creation fail instead of giving an empty sprite.
    if (!frame) {
        log(LogLevel::Error, "Sprite", "no frame named \"%s\"", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init())
        return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithFile(const std::string& name) {
    Texture* texture = TextureCache::instance().addImage(name);
    if (!texture)
        return false;
    const Size& size = texture->getPixelSize();
    // The frame covers the whole picture, unrotated and without an offset.
    return initWithSpriteFrame(
        SpriteFrame::create(texture, {0, 0, size.width, size.height}, false, {}, size));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    _frame = frame;
    // Without a frame the node keeps its last size and draws nothing.
    if (frame)
        setContentSize(frame->getOriginalSize());
}

void Sprite::draw(DrawList& list, const AffineTransform& world) const {
    if (!_frame)
        return;
    const Size& size = _frame->getOriginalSize();
    addFramePart(list, world, *_frame, {0, 0, size.width, size.height}, _flippedX, _flippedY,
                 getDisplayedColor4());
}

// The part is given in the untrimmed picture's coordinates, with y up from the bottom-left corner,
// so callers need not know how the frame was trimmed.
void addFramePart(DrawList& list, const AffineTransform& world, const SpriteFrame& frame,
                  const Rect& part, bool flipX, bool flipY, Color4B color) {
    if (!frame.getTexture())
        return;
    const Rect& rect = frame.getRect();
    const Size& original = frame.getOriginalSize();
    const float w = rect.size.width, h = rect.size.height;
    if (w <= 0 || h <= 0)
        return;
    // The trimmed picture sits at the original's centre plus the offset, mirrored by a flip.
    float px = (original.width - w) / 2.0f + frame.getOffset().x;
    float py = (original.height - h) / 2.0f + frame.getOffset().y;
    // With an original width of 100, a picture width of 60 and an offset of 10, px is 30 and the
    // picture spans 30 to 90. Flipped, px is 100 - 30 - 60 = 10, and it spans 10 to 70.
    if (flipX)
        px = original.width - px - w;
    if (flipY)
        py = original.height - py - h;
    const float x0 = std::max(px, part.origin.x),
                x1 = std::min(px + w, part.origin.x + part.size.width);
    const float y0 = std::max(py, part.origin.y),
                y1 = std::min(py + h, part.origin.y + part.size.height);
    // The part may lie wholly in the trimmed margin, where there is nothing to draw.
    if (x1 <= x0 || y1 <= y0)
        return;

    DrawQuad quad;
    quad.texture = frame.getTexture();
    quad.corners = boxCorners(world, x0, y0, x1 - x0, y1 - y0);
    // Picture coordinates (u right, v down) of the corners: bottom-left, bottom-right,
    // top-left, top-right.
    const float u0 = (x0 - px) / w, u1 = (x1 - px) / w;
    // Node y runs up and picture v runs down, hence the subtraction: with py 10 and h 40, y 50
    // gives v 0 and y 10 gives v 1.
    const float vTop = 1.0f - (y1 - py) / h, vBottom = 1.0f - (y0 - py) / h;
    std::array<Vec2, 4> uv{Vec2{u0, vBottom}, Vec2{u1, vBottom}, Vec2{u0, vTop}, Vec2{u1, vTop}};
    // The position was mirrored above; the picture's content is mirrored here, and a flip needs
    // both.
    for (Vec2& p : uv) {
        if (flipX)
            p.x = 1.0f - p.x;
        if (flipY)
            p.y = 1.0f - p.y;
    }
    // The rect holds the upright size, so the area read from the texture swaps the two: an upright
    // 30 by 50 takes up 50 by 30.
    if (frame.isRotated()) {
        // Stored turned 90° clockwise: the picture's (u, v) lies at (1 - v, u).
        quad.source = {rect.origin.x, rect.origin.y, h, w};
        // The upright top-left corner (0, 0) maps to (1, 0), the top right of the stored picture.
        for (Vec2& p : uv)
            p = {1.0f - p.y, p.x};
    } else {
        quad.source = rect;
    }
    quad.uvs = uv;
    quad.colors = {color, color, color, color};
    list.addQuad(quad);
}

}  // namespace engine
