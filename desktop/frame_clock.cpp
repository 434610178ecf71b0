/*
 * Turns the caller's clock readings into game steps and waits, each call leaving behind the time
 * the next one measures from.
 */
#include "desktop/frame_clock.h"

#include <algorithm>

namespace desktop {

float FrameClock::tick(double now) {
    const double step = std::clamp(now - _last, 0.0, kMaxStep);
    _last = now;
    return static_cast<float>(step);
}

double FramePacer::waitAfterFrame(double now, double interval) {
    if (_due < 0.0)
        _due = now;
    _due += interval;
    if (_due < now) {
        _due = now;
        return 0.0;
    }
    return _due - now;
}

double FramePacer::waitAfterPresent(double now, double interval, bool vsync) {
    const bool waited = vsync && _resumed >= 0.0 && now - _resumed >= interval / 2.0;
    double wait = 0.0;
    if (waited)
        restart(now);
    else
        wait = waitAfterFrame(now, interval);
    // Counts the wait in, so that a sleep is not taken for a present that waited.
    _resumed = now + wait;
    return wait;
}

}  // namespace desktop
