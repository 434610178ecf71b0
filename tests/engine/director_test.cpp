/*
 * Checks how the director maps a design area onto the window, swaps scenes, stops its loop and
 * purges cached textures. Time moves by stepping frames, so a change that was asked for can be
 * observed before and after the frame that carries it out. JournaledScene writes its enter, exit
 * and destruction into the fixture's journal, and the scene tests compare that list to fix the
 * order. The purge test needs an image from disk and skips itself without one.
 */
#include "engine/director.h"

#include <gtest/gtest.h>

#include "engine/file_source.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "support/headless_app.h"

using namespace engine;

namespace {

// The journal belongs to the test. The pointer is null until create sets it, and the hooks and
// destructor use it unchecked, so make these scenes through create.
class JournaledScene : public Scene {
  public:
    static JournaledScene* create(std::vector<std::string>* journal, std::string name, int tag) {
        auto* s = createAutoreleased<JournaledScene>();
        s->journal = journal;
        s->label = std::move(name);
        s->setTag(tag);
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        journal->push_back(label + " enter");
    }
    void onExit() override {
        journal->push_back(label + " exit");
        Scene::onExit();
    }
    ~JournaledScene() override { journal->push_back(label + " freed"); }
    std::vector<std::string>* journal = nullptr;
    std::string label;
};

// The journal outlives the scenes, which the fixture frees after each test.
class Directing : public testing_support::HeadlessTest {
  protected:
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(Directing, DesignAreaIs960HighAndFillsTheScreen) {
    struct Case {
        float frameW, frameH, designW;
    };
    const Case cases[] = {
        {1080, 1920, 540}, {720, 1280, 540}, {1536, 2048, 720}, {480, 854, 539.578431f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameW);
        director().setFrameSize(c.frameW, c.frameH);
        // A different design size goes in first, so the values checked below must come from the
        // second call replacing it.
        director().setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
        // For 480 x 854 the factor is 960 / 854 = 1.1241, and 480 times that is 539.578. Design
        // and frame then have the same shape, so NoBorder has nothing to crop.
        const float factor = 960.0f / c.frameH;
        director().setDesignResolutionSize(c.frameW * factor, 960.0f, ResolutionPolicy::NoBorder);
        EXPECT_FLOAT_EQ(director().getWinSize().width, c.designW);
        EXPECT_EQ(director().getWinSize().height, 960.0f);
        EXPECT_EQ(director().getVisibleOrigin(), Vec2(0, 0));
        EXPECT_EQ(director().getVisibleSize(), director().getWinSize());
    }
    // Clicks map from window pixels (y down) to design units (y up).
    director().setFrameSize(1080, 1920);
    director().setDesignResolutionSize(540, 960, ResolutionPolicy::NoBorder);
    EXPECT_EQ(director().frameToDesign({1080, 0}), Vec2(540, 960));
    EXPECT_EQ(director().frameToDesign({0, 1920}), Vec2(0, 0));
}

TEST_F(Directing, AFrameOfAnotherShapeShowsTheWholeDesignAreaWithBorders) {
    struct Case {
        float frameW, frameH;
        // Where the design area's corners land, in frame pixels (y down).
        Vec2 bottomLeft, topRight;
    };
    // ShowAll takes the smaller of the two scales. For 800 x 600 that is min(800 / 540, 600 / 960)
    // = 0.625, so the area is 337.5 pixels wide and a side bar is (800 - 337.5) / 2 = 231.25. For
    // 540 x 1200 the scale is 1 and a bar is (1200 - 960) / 2 = 120 high.
    const Case cases[] = {
        // Wider: bars left and right, the height filled.
        {800, 600, {231.25f, 600}, {568.75f, 0}},
        // Taller: bars above and below, the width filled.
        {540, 1200, {0, 1080}, {540, 120}},
        // The same shape, larger: no border.
        {1080, 1920, {0, 1920}, {1080, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameW);
        director().setFrameSize(c.frameW, c.frameH);
        director().setDesignResolutionSize(540, 960, ResolutionPolicy::ShowAll);
        EXPECT_EQ(director().getVisibleSize(), Size(540, 960));
        EXPECT_EQ(director().getVisibleOrigin(), Vec2(0, 0));
        EXPECT_EQ(director().designToFrame({0, 0}), c.bottomLeft);
        EXPECT_EQ(director().designToFrame({540, 960}), c.topRight);
        EXPECT_EQ(director().frameToDesign(c.bottomLeft), Vec2(0, 0));
        EXPECT_EQ(director().frameToDesign(c.topRight), Vec2(540, 960));
    }
}

TEST_F(Directing, ReplaceTakesEffectNextFrameAndFreesTheOldScene) {
    director().runWithScene(JournaledScene::create(&journal, "menu", 996));
    stepFrames(1);
    // Code after this call still sees the old scene running; the swap waits for the next frame.
    director().replaceScene(JournaledScene::create(&journal, "game", 997));
    EXPECT_EQ(director().getRunningScene()->getTag(), 996);
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene()->getTag(), 997);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"menu enter", "menu exit", "menu freed", "game enter"}));
}

TEST_F(Directing, FadeSwapsScenesHalfwayAndIgnoresTouches) {
    director().runWithScene(JournaledScene::create(&journal, "menu", 996));
    int touches = 0;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*) {
        ++touches;
        return true;
    };
    // Tied to the menu scene, which still runs when the tap comes, so a count of zero means the
    // fade held the touch back, not that the listener was gone.
    director().getEventDispatcher().addListener(listener, director().getRunningScene());
    stepFrames(1);
    journal.clear();

    director().replaceSceneWithFade(JournaledScene::create(&journal, "game", 997), 0.5f);
    stepFrames(1);
    EXPECT_TRUE(director().isInTransition());
    tap(10, 10);
    // The 0.5 s fade takes about 30 steps, so the swap is due near the fifteenth: the old scene is
    // still there just before it, and the new one two steps later.
    stepFrames(12);
    EXPECT_EQ(director().getRunningScene()->getTag(), 996);
    EXPECT_GT(director().getFadeState().coverage, 200);
    stepFrames(2);
    EXPECT_EQ(director().getRunningScene()->getTag(), 997);
    EXPECT_EQ(journal, (std::vector<std::string>{"menu exit", "menu freed", "game enter"}));
    stepFrames(15);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(touches, 0);
}

TEST_F(Directing, StoppedLoopRunsNothingUntilRestarted) {
    Scene* scene = runEmptyScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(moveTo(0.5f, {10, 0}));
    director().stopAnimation();
    // Twice as long as the move needs, so a loop that still ran would have finished it.
    stepFrames(60);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    director().startAnimation();
    stepFrames(30);
    EXPECT_EQ(node->getPositionX(), 10.0f);
}

TEST_F(Directing, PurgeKeepsTexturesThatFramesStillUse) {
    auto& textures = TextureCache::instance();
    // An unset variable becomes an empty string, since a std::string must not be built from a null
    // pointer.
    const std::string root = std::getenv("HEXHOP_ASSETS") ? std::getenv("HEXHOP_ASSETS") : "";
    if (root.empty())
        GTEST_SKIP() << "no asset root";
    FileSource::instance().setRoot(root);
    Texture* splash = textures.addImage("Splash-Vertical.png");
    if (!splash)
        GTEST_SKIP() << "splash image not made yet";
    // The cached frame is what keeps the splash in use; once removeAll drops it, the next purge
    // can free the texture.
    SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(splash, {0, 0, 10, 10}),
                                                "kept");
    stepFrames(1);
    director().purgeCachedData();
    EXPECT_EQ(textures.find("Splash-Vertical.png"), splash);
    SpriteFrameCache::instance().removeAll();
    director().purgeCachedData();
    EXPECT_EQ(textures.size(), 0u);
}
