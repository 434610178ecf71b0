#include "engine/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/file_source.h"
#include "engine/log.h"
#include "engine/property_list.h"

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

namespace {

constexpr int kAtlasFormat = 1;
constexpr float kMaxAtlasSide = 16384.0f;

// A frame key's number, or NaN when it is absent or not a number.
float frameNumber(const ValueMap& frame, const char* key) {
    const Value& v = valueAt(frame, key);
    const auto type = v.getType();
    if (type != Value::Type::Int && type != Value::Type::Float && type != Value::Type::Double) {
        return std::nanf("");
    }
    return v.asFloat();
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    const auto text = FileSource::instance().readText(plistFile);
    if (!text) {
        log("Atlas: cannot read \"%s\"", plistFile.c_str());
        return false;
    }
    const PropertyListResult read = readPropertyList(*text);
    const ValueMap& root = read.value.asValueMap();
    if (read.value.getType() != Value::Type::Map) {
        log("Atlas \"%s\": %s", plistFile.c_str(),
            read.error.empty() ? "the root is not a dict" : read.error.c_str());
        return false;
    }
    if (valueAt(root, "format").asInt() > kAtlasFormat) {
        log("Atlas \"%s\": format %d is newer than this reader", plistFile.c_str(),
            valueAt(root, "format").asInt());
        return false;
    }
    const auto slash = plistFile.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : plistFile.substr(0, slash + 1);
    const std::string picture = valueAt(root, "texture").asString();
    Texture* texture =
        picture.empty() ? nullptr : TextureCache::instance().addImage(folder + picture);
    if (!texture) {
        log("Atlas \"%s\": its picture \"%s\" cannot be loaded", plistFile.c_str(),
            picture.c_str());
        return false;
    }
    addSpriteFrames(root, texture, plistFile);
    return true;
}

void SpriteFrameCache::addSpriteFrames(const ValueMap& root, Texture* texture,
                                       const std::string& plistFile) {
    const Size& pixels = texture->getPixelSize();
    for (const auto& [name, entry] : valueAt(root, "frames").asValueMap()) {
        const ValueMap& f = entry.asValueMap();
        const float x = frameNumber(f, "x"), y = frameNumber(f, "y");
        const float w = frameNumber(f, "width"), h = frameNumber(f, "height");
        const float ox = frameNumber(f, "offsetX"), oy = frameNumber(f, "offsetY");
        const float ow = frameNumber(f, "originalWidth"), oh = frameNumber(f, "originalHeight");
        const bool rotated = valueAt(f, "rotated").asBool();
        const bool numbers = std::isfinite(x) && std::isfinite(y) && std::isfinite(w) &&
                             std::isfinite(h) && std::isfinite(ox) && std::isfinite(oy) &&
                             std::isfinite(ow) && std::isfinite(oh);
        const bool inside = numbers && x >= 0 && y >= 0 && w > 0 && h > 0 &&
                            x + w <= pixels.width && y + h <= pixels.height && ow > 0 && oh > 0 &&
                            ow <= kMaxAtlasSide && oh <= kMaxAtlasSide;
        if (!inside || valueAt(f, "rotated").getType() != Value::Type::Bool) {
            log("Atlas \"%s\": frame \"%s\" is incomplete or outside the picture, skipped",
                plistFile.c_str(), name.c_str());
            continue;
        }
        // Our frames keep the upright size; a rotated one is stored turned a quarter.
        const Rect rect{x, y, rotated ? h : w, rotated ? w : h};
        addSpriteFrame(SpriteFrame::create(texture, rect, rotated, {ox, oy}, {ow, oh}), name);
    }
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
    if (!_frame)
        return;
    const Size& size = _frame->getOriginalSize();
    addFramePart(list, world, *_frame, {0, 0, size.width, size.height}, _flippedX, _flippedY,
                 getDisplayedColor4());
}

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
    if (flipX)
        px = original.width - px - w;
    if (flipY)
        py = original.height - py - h;
    const float x0 = std::max(px, part.origin.x),
                x1 = std::min(px + w, part.origin.x + part.size.width);
    const float y0 = std::max(py, part.origin.y),
                y1 = std::min(py + h, part.origin.y + part.size.height);
    if (x1 <= x0 || y1 <= y0)
        return;

    DrawQuad quad;
    quad.texture = frame.getTexture();
    quad.corners = boxCorners(world, x0, y0, x1 - x0, y1 - y0);
    // Picture coordinates (u right, v down) of the corners: bottom-left, bottom-right,
    // top-left, top-right.
    const float u0 = (x0 - px) / w, u1 = (x1 - px) / w;
    const float vTop = 1.0f - (y1 - py) / h, vBottom = 1.0f - (y0 - py) / h;
    std::array<Vec2, 4> uv{Vec2{u0, vBottom}, Vec2{u1, vBottom}, Vec2{u0, vTop}, Vec2{u1, vTop}};
    for (Vec2& p : uv) {
        if (flipX)
            p.x = 1.0f - p.x;
        if (flipY)
            p.y = 1.0f - p.y;
    }
    if (frame.isRotated()) {
        // Stored turned 90° clockwise: the picture's (u, v) lies at (1 - v, u).
        quad.source = {rect.origin.x, rect.origin.y, h, w};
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
