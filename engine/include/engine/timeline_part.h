// A part of a playing timeline animation: a sprite the game can find by name and restyle.
#pragma once

#include "engine/sprite.h"
#include "engine/timeline_asset.h"
#include "engine/timeline_frame.h"

namespace engine {

class TimelineAnimation;

// A part of a playing animation. Playback sets only its place, opacity and z-order from the
// frame states; its sprite frame, anchor and visibility stay whatever the game made them.
class TimelinePart : public Sprite {
  public:
    static TimelinePart* create(const TimelinePartInfo& info, SpriteFrame* frame);
    using Sprite::init;
    bool init(const TimelinePartInfo& info, SpriteFrame* frame);

    int getPartId() const { return _partId; }
    // Whether the shown frame holds a state for this part; only such parts are drawn.
    bool isInFrame() const { return _inFrame; }
    // The current state's transform in the root's content space, in node units.
    const AffineTransform& getFrameTransform() const { return _frameTransform; }

    AffineTransform getNodeToParentTransform() const override;
    void visit(DrawList& list, const AffineTransform& parentWorld) const override;

  protected:
    TimelinePart() = default;
    ~TimelinePart() override = default;

  private:
    friend class TimelineAnimation;
    void applyState(const TimelinePartState& state, float atlasScale);

    int _partId = 0;
    bool _inFrame = false;
    AffineTransform _frameTransform;
};

}  // namespace engine
