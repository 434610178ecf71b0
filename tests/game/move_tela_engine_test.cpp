/*
 * Steps panel slides and dimmer fades frame by frame in an otherwise empty scene and checks where
 * they stand at chosen frames. The tests start a movement, step to the frame before its end to see
 * it still under way, then take one more frame to see it complete. The fixture builds a new panel
 * and dimmer for each test. Later tests interrupt one movement with another, and pass null to see
 * it logged.
 */
#include "MoveTelaEngine.h"

#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "support/headless_app.h"

namespace {

// Length of one slide or fade: half a second at 60 frames a second.
constexpr int kSlideFrames = 30;

class MoveTelaEngineTest : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = runEmptyScene();
        panel = engine::Node::create();
        // The tag is how the callback test later asks the scene whether the panel is still there.
        scene->addChild(panel, 0, 100);
        mascara = engine::LayerColor::create({0, 0, 0, 255});
        scene->addChild(mascara, 0, 55);
    }

    engine::Scene* scene = nullptr;
    engine::Node* panel = nullptr;
    engine::LayerColor* mascara = nullptr;
};

TEST_F(MoveTelaEngineTest, SlidesRunFromTheirStartToTheirEndInHalfASecond) {
    using Slide = void (*)(engine::Node*);
    // Centres lie at half the design width, and the places off screen half a width beyond an edge:
    // for 540 these are 270, 810 and -270, for 720 they are 360 and 1080.
    const struct {
        const char* name;
        float designWidth;
        Slide slide;
        engine::Vec2 start;
        engine::Vec2 end;
    } cases[] = {
        {"Direita_Centro", 540, MoveTelaEngine::Direita_Centro, {810, 480}, {270, 480}},
        {"Esquerda_Centro", 540, MoveTelaEngine::Esquerda_Centro, {-270, 480}, {270, 480}},
        {"Centro_Direita",
         540,
         [](engine::Node* n) { MoveTelaEngine::Centro_Direita(n, nullptr); },
         {270, 480},
         {810, 480}},
        {"Centro_Esquerda",
         540,
         [](engine::Node* n) { MoveTelaEngine::Centro_Esquerda(n, nullptr); },
         {270, 480},
         {-270, 480}},
        // The visible area is read at each call.
        {"Direita_Centro at 720", 720, MoveTelaEngine::Direita_Centro, {1080, 480}, {360, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame is twice the design size in both directions, so the proportions match and
        // NoBorder crops nothing from the visible area.
        director().setFrameSize(c.designWidth * 2, 1920);
        director().setDesignResolutionSize(c.designWidth, 960, engine::ResolutionPolicy::NoBorder);
        // A position that belongs to no slide, so the check after the call proves that the slide
        // itself puts the panel at its start.
        panel->setPosition(5, 5);
        c.slide(panel);
        EXPECT_EQ(panel->getPosition(), c.start);

        // Back-in-out easing first pulls the panel away from where it is heading.
        stepFrames(3);
        // The sign of the way to go. From 810 to 270 it is -540, so an early move to the right
        // gives a negative product; going right, an early move to the left does.
        const float heading = c.end.x - c.start.x;
        EXPECT_LT((panel->getPositionX() - c.start.x) * heading, 0.0f);

        // With the 3 frames above this makes 29, one short of the end.
        stepFrames(kSlideFrames - 4);
        EXPECT_NE(panel->getPosition(), c.end);
        stepFrames(1);
        EXPECT_EQ(panel->getPosition(), c.end);
        EXPECT_EQ(panel->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(MoveTelaEngineTest, TheCallbackRunsOnceWhenThePanelHasLeft) {
    int calls = 0;
    MoveTelaEngine::Centro_Direita(panel, engine::callback([&] { ++calls; }));
    stepFrames(kSlideFrames - 1);
    EXPECT_EQ(calls, 0);
    stepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(810, 480));
    // A second full length gives a repeated callback time to show itself.
    stepFrames(kSlideFrames);
    EXPECT_EQ(calls, 1);

    // The screens' own completion removes the overlay.
    MoveTelaEngine::Centro_Esquerda(panel, engine::removeSelf());
    stepFrames(kSlideFrames);
    // Asked by tag, since the panel pointer owns nothing and must not be used once the scene has
    // let go of the node.
    EXPECT_EQ(scene->getChildByTag(100), nullptr);
}

TEST_F(MoveTelaEngineTest, ASlideStartedMidwayCancelsTheEarlierOneAndItsCallback) {
    int calls = 0;
    // An endless action that is not a slide. The count of 1 after the next call shows that a slide
    // stops whatever ran on the node, not just other slides.
    panel->runAction(engine::repeatForever(engine::scaleTo(1.0f, 2.0f)));
    MoveTelaEngine::Centro_Esquerda(panel, engine::callback([&] { ++calls; }));
    EXPECT_EQ(panel->getNumberOfRunningActions(), 1u);
    stepFrames(10);

    // Ten frames into the way out, the new slide starts from its own fixed place, not from where
    // the panel had got to.
    MoveTelaEngine::Direita_Centro(panel);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(810, 480));
    EXPECT_EQ(panel->getNumberOfRunningActions(), 1u);
    stepFrames(kSlideFrames);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(270, 480));
    stepFrames(kSlideFrames);
    EXPECT_EQ(calls, 0);
}

TEST_F(MoveTelaEngineTest, TheDimmerFadesInToItsOpacityAndOutFromWhereItIs) {
    // The opacity found at the call becomes the target of the fade, which then begins at 0; 15 of
    // 30 frames give about 50.
    mascara->setOpacity(100);
    MoveTelaEngine::Mascara_Aparece(mascara);
    EXPECT_EQ(mascara->getOpacity(), 0);
    stepFrames(kSlideFrames / 2);
    const int halfway = mascara->getOpacity();
    EXPECT_NEAR(halfway, 50, 1);

    // Leaving midway starts from what is shown, not from the full opacity.
    MoveTelaEngine::Mascara_Some(mascara);
    EXPECT_EQ(mascara->getOpacity(), halfway);
    stepFrames(1);
    EXPECT_LE(mascara->getOpacity(), halfway);
    // One of 30 frames takes under 2 from about 50, so a drop of 5 would mean a jump.
    EXPECT_GT(mascara->getOpacity(), halfway - 5);
    stepFrames(kSlideFrames - 2);
    EXPECT_GT(mascara->getOpacity(), 0);
    stepFrames(1);
    EXPECT_EQ(mascara->getOpacity(), 0);

    // Set again because the fade out left 0, which the next fade in would otherwise take as its
    // target.
    mascara->setOpacity(100);
    MoveTelaEngine::Mascara_Aparece(mascara);
    stepFrames(kSlideFrames);
    EXPECT_EQ(mascara->getOpacity(), 100);
}

TEST_F(MoveTelaEngineTest, NoNodeIsLoggedAndIgnored) {
    MoveTelaEngine::Direita_Centro(nullptr);
    MoveTelaEngine::Centro_Esquerda(nullptr, engine::callback([] {}));
    MoveTelaEngine::Mascara_Aparece(nullptr);
    MoveTelaEngine::Mascara_Some(nullptr);
    stepFrames(1);
    EXPECT_TRUE(logs.contains("MoveTelaEngine::Direita_Centro: no node"));
    EXPECT_TRUE(logs.contains("MoveTelaEngine::Centro_Esquerda: no node"));
    EXPECT_TRUE(logs.contains("MoveTelaEngine::Mascara_Aparece: no layer"));
    EXPECT_TRUE(logs.contains("MoveTelaEngine::Mascara_Some: no layer"));
}

}  // namespace
