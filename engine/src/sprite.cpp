#include "engine/sprite.h"

#include "engine/log.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize) {
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize.width > 0 || originalSize.height > 0 ? originalSize : rect.size;
    return true;
}

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame)
        _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->initWithSpriteFrameName(name)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->initWithSpriteFrame(frame)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithFile(const std::string& name) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->initWithFile(name)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

bool Sprite::init() {
    return Node::init();
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no frame named \"%s\"", name.c_str());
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
    return initWithSpriteFrame(
        SpriteFrame::create(texture, {0, 0, size.width, size.height}, false, {}, size));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    _frame = frame;
    if (frame)
        setContentSize(frame->getOriginalSize());
}

void Sprite::draw(DrawList& list, const AffineTransform& world) const {
    if (!_frame || !_frame->getTexture())
        return;
    const Rect& rect = _frame->getRect();
    const Size& original = _frame->getOriginalSize();
    const Vec2& offset = _frame->getOffset();
    // The trimmed picture sits at the original's centre plus the offset.
    const float x = (original.width - rect.size.width) / 2.0f + offset.x;
    const float y = (original.height - rect.size.height) / 2.0f + offset.y;

    DrawQuad quad;
    quad.texture = _frame->getTexture();
    quad.corners = boxCorners(world, x, y, rect.size.width, rect.size.height);
    // Picture corners as (u right, v down): bottom-left, bottom-right, top-left, top-right.
    std::array<Vec2, 4> uv{Vec2{0, 1}, Vec2{1, 1}, Vec2{0, 0}, Vec2{1, 0}};
    for (Vec2& p : uv) {
        if (_flippedX)
            p.x = 1.0f - p.x;
        if (_flippedY)
            p.y = 1.0f - p.y;
    }
    if (_frame->isRotated()) {
        // Stored turned 90° clockwise: the picture's (u, v) lies at (1 - v, u).
        quad.source = {rect.origin.x, rect.origin.y, rect.size.height, rect.size.width};
        for (Vec2& p : uv)
            p = {1.0f - p.y, p.x};
    } else {
        quad.source = rect;
    }
    quad.uvs = uv;
    const Color4B color = getDisplayedColor4();
    quad.colors = {color, color, color, color};
    list.addQuad(quad);
}

}  // namespace engine
