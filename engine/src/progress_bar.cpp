/*
 * Draws part of one sprite's picture, as large as a percentage calls for. init copies the picture,
 * flips, colour, opacity and anchor out of the sprite, and draw asks getVisibleRect which part to
 * show.
 */
#include "engine/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine {

ProgressBar* ProgressBar::create(Sprite* sprite) {
    return createAutoreleased<ProgressBar>(sprite);
}

bool ProgressBar::init(Sprite* sprite) {
    if (!sprite || !sprite->getSpriteFrame()) {
        log(LogLevel::Error, "ProgressBar", "no sprite picture to show");
        return false;
    }
    _frame = sprite->getSpriteFrame();
    _flippedX = sprite->isFlippedX();
    _flippedY = sprite->isFlippedY();
    setColor(sprite->getColor());
    setOpacity(sprite->getOpacity());
    setAnchorPoint(sprite->getAnchorPoint());
    setContentSize(_frame->getOriginalSize());
    return true;
}

void ProgressBar::setPercentage(float percent) {
    // clamp would let NaN through, so any value that is not finite, infinity included, becomes 0.
    _percentage = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
}

Rect ProgressBar::getVisibleRect() const {
    const Size& size = getContentSize();
    const float shown = _percentage / 100.0f;
    // At 25 percent, a rate of 1 gives 0.25 of the length, 0.5 gives 0.625 and 0 the full length.
    auto share = [shown](float rate) {
        return 1.0f - std::clamp(rate, 0.0f, 1.0f) * (1.0f - shown);
    };
    const float w = share(_changeRate.x), h = share(_changeRate.y);
    const float mx = std::clamp(_midpoint.x, 0.0f, 1.0f), my = std::clamp(_midpoint.y, 0.0f, 1.0f);
    // The midpoint splits the hidden length: with width 200 and w = 0.25, mx = 0.5 starts at 75.
    return {mx * (1.0f - w) * size.width, my * (1.0f - h) * size.height, w * size.width,
            h * size.height};
}

void ProgressBar::draw(DrawList& list, const AffineTransform& world) const {
    if (_frame)
        addFramePart(list, world, *_frame, getVisibleRect(), _flippedX, _flippedY,
                     getDisplayedColor4());
}

}  // namespace engine
