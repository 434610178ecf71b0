#include "engine/timeline_part.h"

#include <algorithm>
#include <cmath>

namespace engine {

TimelinePart* TimelinePart::create(const TimelinePartInfo& info, SpriteFrame* frame) {
    return createAutoreleased<TimelinePart>(info, frame);
}

bool TimelinePart::init(const TimelinePartInfo& info, SpriteFrame* frame) {
    if (!Sprite::init())
        return false;
    _partId = info.id;
    setName(info.name);
    if (frame)
        setSpriteFrame(frame);
    setAnchorPoint(info.anchor);
    // Whatever rides on a part fades and tints with it.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void TimelinePart::applyState(const TimelinePartState& state, float atlasScale) {
    const AffineTransform& t = state.transform;
    _frameTransform = {t.a, t.b, t.c, t.d, t.tx * atlasScale, t.ty * atlasScale};
    setOpacity(static_cast<uint8_t>(std::lround(std::clamp(state.alpha, 0.0f, 1.0f) * 255.0f)));
    if (getLocalZOrder() != state.z)
        setLocalZOrder(state.z);
    _inFrame = true;
}

AffineTransform TimelinePart::getNodeToParentTransform() const {
    // The frame places the part's anchor; the game's own position, scale and rotation (none,
    // usually) apply inside that.
    return _frameTransform * Sprite::getNodeToParentTransform();
}

void TimelinePart::visit(DrawList& list, const AffineTransform& parentWorld) const {
    if (_inFrame)
        Sprite::visit(list, parentWorld);
}

}  // namespace engine
