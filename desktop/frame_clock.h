// Time for the window's frame loop: the measured step between frames, clamped so a stall or a
// window drag does not make the game jump, and a pacer that holds the loop to its frame rate.
// Both take the time from their caller, so tests drive them without a clock.
#pragma once

namespace desktop {

class FrameClock {
  public:
    // The longest step one frame may take.
    static constexpr double kMaxStep = 0.1;

    explicit FrameClock(double now) : _last(now) {}

    // Seconds since the last tick (or restart), between 0 and kMaxStep.
    float tick(double now);
    // The next tick measures from now: time spent in the background is not the game's.
    void restart(double now) { _last = now; }

  private:
    double _last;
};

class FramePacer {
  public:
    // How long to wait from now until the next frame is due, one interval after the last.
    // A loop that fell behind starts again from now instead of rushing to catch up.
    double waitAfterFrame(double now, double interval);
    // The same once the frame has been presented. With vsync a present that waited for the
    // display has paced the loop already: no wait. One that came back in less than half an
    // interval, from a display that grants vsync but does not wait, is paced by the sleep.
    double waitAfterPresent(double now, double interval, bool vsync);
    // The frame now starting is due now.
    void restart(double now) { _due = now; }

  private:
    double _due = -1.0;
    // When the loop went on after the last present and its wait.
    double _resumed = -1.0;
};

}  // namespace desktop
