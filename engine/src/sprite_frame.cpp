/*
 * Ties an area of a texture to the size and offset its picture had before trimming.
 */
#include "engine/sprite_frame.h"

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
    // An original size with neither side above zero counts as not given, and the picture is taken
    // as untrimmed.
    _originalSize = originalSize.width > 0 || originalSize.height > 0 ? originalSize : rect.size;
    return true;
}

}  // namespace engine
