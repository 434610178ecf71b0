/*
 * Checks that the anchor points are computed from the director's current visible area, by changing
 * the frame and design sizes between groups of assertions within a single test.
 */
#include "VisibleArea.h"

#include <gtest/gtest.h>

#include "support/headless_app.h"

namespace {

class VisibleAreaTest : public testing_support::HeadlessTest {};

TEST_F(VisibleAreaTest, PointsFollowTheDesignResolution) {
    director().setFrameSize(1080, 1920);
    director().setDesignResolutionSize(540, 960, engine::ResolutionPolicy::NoBorder);
    // Both axes scale by 2 here, so nothing is cropped and the origin stays at zero.
    EXPECT_EQ(VisibleArea::centre(), engine::Vec2(270, 480));
    EXPECT_EQ(VisibleArea::left(), engine::Vec2(0, 480));
    EXPECT_EQ(VisibleArea::right(), engine::Vec2(540, 480));
    EXPECT_EQ(VisibleArea::top(), engine::Vec2(270, 960));

    director().setFrameSize(1536, 2048);
    director().setDesignResolutionSize(720, 960, engine::ResolutionPolicy::NoBorder);
    EXPECT_EQ(VisibleArea::centre(), engine::Vec2(360, 480));
    EXPECT_EQ(VisibleArea::right(), engine::Vec2(720, 480));

    // A frame wider than the design area crops it top and bottom: the points move inward.
    director().setFrameSize(1080, 1080);
    director().setDesignResolutionSize(540, 960, engine::ResolutionPolicy::NoBorder);
    const engine::Vec2 origin = director().getVisibleOrigin();
    const engine::Size size = director().getVisibleSize();
    // NoBorder takes the larger scale, max(1080/540, 1080/960) = 2, leaving 540 of 960 units
    // visible from y = 210. The top is then 750. Without a nonzero origin, code that ignored it
    // would pass too.
    ASSERT_GT(origin.y, 0.0f);
    EXPECT_EQ(VisibleArea::top(), engine::Vec2(270, origin.y + size.height));
    EXPECT_EQ(VisibleArea::left(), engine::Vec2(origin.x, origin.y + size.height / 2));
}

}  // namespace
