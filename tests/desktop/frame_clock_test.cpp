#include "desktop/frame_clock.h"

#include <gtest/gtest.h>

using desktop::FrameClock;
using desktop::FramePacer;

namespace {

TEST(FrameClock, MeasuresTheStepBetweenFramesClampedToATenthOfASecond) {
    FrameClock clock(100.0);
    EXPECT_FLOAT_EQ(clock.tick(100.016), 0.016f);
    EXPECT_FLOAT_EQ(clock.tick(100.050), 0.034f);
    // A stall or a window drag.
    EXPECT_FLOAT_EQ(clock.tick(103.0), static_cast<float>(FrameClock::kMaxStep));
    // A clock that went back never runs the game backwards.
    EXPECT_FLOAT_EQ(clock.tick(102.0), 0.0f);
}

TEST(FrameClock, TheFirstStepAfterAResumeLeavesOutTheTimeAway) {
    FrameClock clock(0.0);
    clock.tick(1.0);
    // In the background from 1 s to 61 s; the loop restarts the clock as it comes back.
    clock.restart(61.0);
    EXPECT_FLOAT_EQ(clock.tick(61.0 + 1.0 / 60.0), 1.0f / 60.0f);
}

TEST(FramePacer, HoldsTheLoopToItsRateAndDoesNotRushAfterFallingBehind) {
    constexpr double kInterval = 1.0 / 60.0;
    FramePacer pacer;
    pacer.restart(0.0);
    // A frame that took 5 ms waits out the rest of its sixtieth.
    EXPECT_NEAR(pacer.waitAfterFrame(0.005, kInterval), kInterval - 0.005, 1e-9);
    EXPECT_NEAR(pacer.waitAfterFrame(kInterval + 0.010, kInterval), kInterval - 0.010, 1e-9);
    // Half a second late: go on at once, then at the normal pace from there.
    EXPECT_EQ(pacer.waitAfterFrame(0.5, kInterval), 0.0);
    EXPECT_NEAR(pacer.waitAfterFrame(0.501, kInterval), kInterval - 0.001, 1e-9);
}

TEST(FramePacer, WithVsyncOnlyPresentsThatCameBackAtOnceAreHeldBack) {
    constexpr double kInterval = 1.0 / 60.0;
    struct Case {
        bool vsync;
        // Seconds from one resume of the loop to the end of the next present.
        double frame;
        double wait;
    };
    const Case cases[] = {
        // The present waited for the display: it paced the loop.
        {true, kInterval, 0.0},
        {true, 0.6 * kInterval, 0.0},
        // Vsync granted, but the present came back at once.
        {true, 0.003, kInterval - 0.003},
        // No vsync: the sleep does it all.
        {false, 0.003, kInterval - 0.003},
        {false, kInterval - 0.001, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vsync << " " << c.frame);
        FramePacer pacer;
        pacer.restart(0.0);
        double now = 0.0;
        // Settle on the pace, then look at one frame.
        for (int frame = 0; frame < 3; ++frame) {
            now += c.frame;
            now += pacer.waitAfterPresent(now, kInterval, c.vsync);
        }
        now += c.frame;
        EXPECT_NEAR(pacer.waitAfterPresent(now, kInterval, c.vsync), c.wait, 1e-9);
    }
}

}  // namespace
