// A sprite frame is a rectangle of a texture, possibly rotated and trimmed.
#pragma once

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    static SpriteFrame* create(Texture* texture, Rect rect, bool rotated = false, Vec2 offset = {},
                               Size originalSize = {});
    bool init(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);

    Texture* getTexture() const { return _texture.get(); }
    // In the texture's pixels; for a rotated frame, the size is as drawn (unrotated).
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    // From the original picture's centre to the trimmed picture's centre.
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }

  protected:
    SpriteFrame() = default;
    ~SpriteFrame() override = default;

  private:
    RefPtr<Texture> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
