// A bar that shows a share (0..100 %) of a sprite's picture, growing from its midpoint in the
// directions its change rate allows: midpoint (0, 0) with rate (1, 0) fills from the left
// edge, full height. Driven by progressTo.
#pragma once

#include "engine/action.h"
#include "engine/sprite.h"

namespace engine {

class ProgressBar : public Node, public HasPercentage {
  public:
    // Takes the sprite's picture, flip and colour; null without a sprite or picture.
    static ProgressBar* create(Sprite* sprite);
    using Node::init;
    bool init(Sprite* sprite);

    float getPercentage() const override { return _percentage; }
    // Kept within 0..100.
    void setPercentage(float percent) override;

    void setMidpoint(Vec2 midpoint) { _midpoint = midpoint; }
    Vec2 getMidpoint() const { return _midpoint; }
    // 1 lets the bar grow along that axis, 0 keeps it whole there.
    void setBarChangeRate(Vec2 rate) { _changeRate = rate; }
    Vec2 getBarChangeRate() const { return _changeRate; }
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }

    // The part of the picture shown now, in content space.
    Rect getVisibleRect() const;
    void draw(DrawList& list, const AffineTransform& world) const override;

  protected:
    ProgressBar() = default;
    ~ProgressBar() override = default;

  private:
    RefPtr<SpriteFrame> _frame;
    bool _flippedX = false;
    bool _flippedY = false;
    float _percentage = 0.0f;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _changeRate{1.0f, 1.0f};
};

}  // namespace engine
