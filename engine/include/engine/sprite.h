// A sprite draws one sprite frame at the frame's original size.
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/sprite_frame.h"

namespace engine {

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

  protected:
    Sprite();
    ~Sprite() override = default;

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
