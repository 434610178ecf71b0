/*
 * Loads atlas descriptions and keeps their frames by name. addSpriteFramesWithFile checks the file
 * as a whole and loads its picture through the texture cache, then addSpriteFrames checks each
 * entry and registers it. A fault in the file as a whole makes the load fail, while a bad entry is
 * logged and skipped and the rest still load.
 */
#include "engine/sprite_frame_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/file_source.h"
#include "engine/log.h"
#include "engine/property_list.h"
#include "engine/texture_cache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A null frame is ignored, and a name already present is taken over by the new frame.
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
        // NaN lets the isfinite checks below catch a missing key, where a zero would pass as a
        // valid coordinate.
        return std::nanf("");
    }
    return v.asFloat();
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    const auto text = FileSource::instance().readText(plistFile);
    if (!text) {
        log(LogLevel::Error, "Atlas", "cannot read \"%s\"", plistFile.c_str());
        return false;
    }
    const PropertyListResult read = readPropertyList(*text);
    const ValueMap& root = read.value.asValueMap();
    if (read.value.getType() != Value::Type::Map) {
        // An empty error means the text was read but its root is of another type.
        log(LogLevel::Error, "Atlas", "\"%s\": %s", plistFile.c_str(),
            read.error.empty() ? "the root is not a dict" : read.error.c_str());
        return false;
    }
    // Only newer formats are refused; lower numbers are read as this one.
    if (valueAt(root, "format").asInt() > kAtlasFormat) {
        log(LogLevel::Error, "Atlas", "\"%s\": format %d is newer than this reader",
            plistFile.c_str(), valueAt(root, "format").asInt());
        return false;
    }
    const auto slash = plistFile.find_last_of('/');
    // Keeps the slash, so "ui/main.plist" gives "ui/" and its picture is looked up beside it. A
    // name without a slash gives an empty folder.
    const std::string folder = slash == std::string::npos ? "" : plistFile.substr(0, slash + 1);
    const std::string picture = valueAt(root, "texture").asString();
    Texture* texture =
        picture.empty() ? nullptr : TextureCache::instance().addImage(folder + picture);
    if (!texture) {
        log(LogLevel::Error, "Atlas", "\"%s\": its picture \"%s\" cannot be loaded",
            plistFile.c_str(), picture.c_str());
        return false;
    }
    addSpriteFrames(root, texture, plistFile);
    return true;
}

void SpriteFrameCache::addSpriteFrames(const ValueMap& root, Texture* texture,
                                       const std::string& plistFile) {
    const Size& pixels = texture->getPixelSize();
    // Entries are independent: whatever was registered before a skipped one stays.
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
        // Width and height here are those of the area as stored, so they are compared with the
        // picture before any turning. In a picture 128 wide, x 100 with width 30 ends at 130 and
        // is refused. The original size may exceed the picture, but not the side limit.
        const bool inside = numbers && x >= 0 && y >= 0 && w > 0 && h > 0 &&
                            x + w <= pixels.width && y + h <= pixels.height && ow > 0 && oh > 0 &&
                            ow <= kMaxAtlasSide && oh <= kMaxAtlasSide;
        // The flag must be present as a real boolean, since a wrong guess would draw the frame
        // turned and with its sides swapped.
        if (!inside || valueAt(f, "rotated").getType() != Value::Type::Bool) {
            log(LogLevel::Warning, "Atlas",
                "\"%s\": frame \"%s\" is incomplete or outside the picture, skipped",
                plistFile.c_str(), name.c_str());
            continue;
        }
        // Our frames keep the upright size; a rotated one is stored turned a quarter.
        const Rect rect{x, y, rotated ? h : w, rotated ? w : h};
        // A rotated entry stored as 50 by 30 gets a rect of 30 by 50, which addFramePart swaps
        // back when it reads the texture. The map's reference is what keeps the new frame alive.
        addSpriteFrame(SpriteFrame::create(texture, rect, rotated, {ox, oy}, {ow, oh}), name);
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    // The cache goes on owning the frame it returns; an unknown name gives null without a log
    // entry.
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

std::string SpriteFrameCache::nameOf(const SpriteFrame* frame) const {
    // Compares pointers and walks the whole map, so it costs more than a lookup by name. A frame
    // stored under several names gives the first one found.
    const auto it = std::find_if(_frames.begin(), _frames.end(), [frame](const auto& entry) {
        return entry.second.get() == frame;
    });
    return it == _frames.end() ? std::string() : it->first;
}

}  // namespace engine
