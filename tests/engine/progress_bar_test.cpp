/*
 * Draws a bar over a 200 x 40 sprite into a draw list and reads the quad back, so a percentage is
 * checked by what would be shown as well as by the getter. The fixture builds the scene and the
 * fill sprite anew for each test. Timed changes are driven by stepping frames of 1/60 s.
 */
#include "engine/progress_bar.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "support/headless_app.h"

using namespace engine;

namespace {

class Bars : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = runEmptyScene();
        Texture* texture = Texture::create("bar.png", {200, 40});
        fill = Sprite::createWithSpriteFrame(SpriteFrame::create(texture, {0, 0, 200, 40}));
        fill->setAnchorPoint({0, 0});
    }
    // The pointer looks into the shared list, which the next call clears, so use it before calling
    // again. Null stands for no command as well as for several.
    const DrawQuad* onlyQuad(const Node* node) {
        list.clear();
        node->visit(list, {});
        return list.commands().size() == 1 ? &list.commands()[0].quad : nullptr;
    }
    Scene* scene = nullptr;
    Sprite* fill = nullptr;
    DrawList list;
};

}  // namespace

TEST_F(Bars, FillFromTheLeftEdgeAtFullHeight) {
    ProgressBar* bar = ProgressBar::create(fill);
    ASSERT_NE(bar, nullptr);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    scene->addChild(bar, 401, "TIMERBAR");
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(onlyQuad(bar), nullptr) << "nothing shows at 0 %";

    bar->setPercentage(25);
    const DrawQuad* quad = onlyQuad(bar);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->corners[0], Vec2(0, 0));
    EXPECT_EQ(quad->corners[3], Vec2(50, 40));
    EXPECT_FLOAT_EQ(quad->uvs[3].x, 0.25f);

    bar->setPercentage(250);
    EXPECT_EQ(bar->getPercentage(), 100);
    bar->setPercentage(-3);
    EXPECT_EQ(bar->getPercentage(), 0);
}

TEST_F(Bars, ProgressToStartsWhereTheBarIsAndOverlapsFollowTheLatest) {
    ProgressBar* bar = ProgressBar::create(fill);
    scene->addChild(bar);
    bar->setPercentage(10);
    bar->runAction(progressTo(0.2f, 30));
    stepFrames(6);
    EXPECT_NEAR(bar->getPercentage(), 20, 1e-3);
    // Starts 0.1 s in, while the first action still has 0.1 s to run towards 30; the later one
    // must win and end on 60.
    bar->runAction(progressTo(0.2f, 60));
    stepFrames(12);
    EXPECT_EQ(bar->getPercentage(), 60);
    EXPECT_EQ(ProgressBar::create(nullptr), nullptr);
}
