// Sprites and their frames: a frame is a rectangle of a texture (possibly rotated and
// trimmed); a sprite draws one frame at its original size.
#pragma once

#include <map>
#include <string>

#include "engine/node.h"
#include "engine/texture.h"
#include "engine/value.h"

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

  private:
    RefPtr<Texture> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

// Frames by name, filled from atlases or in code.
class SpriteFrameCache {
  public:
    static SpriteFrameCache& instance();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Registers every frame of an atlas file and the PNG it names; false (with a log line)
    // when the file or its picture cannot be read. A bad frame is skipped and logged.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    // The frames of an atlas already read, on its picture; `plistFile` names it in log lines.
    void addSpriteFrames(const ValueMap& atlas, Texture* texture, const std::string& plistFile);
    // Null when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeAll() { _frames.clear(); }
    size_t size() const { return _frames.size(); }

  private:
    std::map<std::string, RefPtr<SpriteFrame>> _frames;
};

class Sprite : public Node {
  public:
    static Sprite* create();
    // Null when the frame or the file is missing.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithFile(const std::string& name);

    bool init() override;
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithFile(const std::string& name);

    // Takes the frame's original size as the content size.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }

    void draw(DrawList& list, const AffineTransform& world) const override;

    Sprite();

  private:
    RefPtr<SpriteFrame> _frame;
    bool _flippedX = false;
    bool _flippedY = false;
};

// Draws the part of a frame's picture that falls inside `part` (in the frame's original-size
// space), flipped as asked: sprites draw all of it, progress bars a growing share.
void addFramePart(DrawList& list, const AffineTransform& world, const SpriteFrame& frame,
                  const Rect& part, bool flipX, bool flipY, Color4B color);

}  // namespace engine
