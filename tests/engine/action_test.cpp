/*
 * Checks the engine's timed actions by running them on nodes in a headless app and comparing
 * position, opacity, scale, colour and the number of running actions at chosen frames. The Actions
 * fixture supplies a running scene with one child node. Time moves only when a test calls
 * stepFrames, at sixty frames a second, so a 0.5 second action must last exactly 30 frames. Many
 * checks therefore stop one frame early or halfway, then step on to the end and compare for exact
 * equality.
 */
#include "engine/action.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine/scene.h"
#include "support/headless_app.h"

using namespace engine;

namespace {

// The members are plain pointers: the running scene keeps its child alive. A test that removes a
// node and still reads it afterwards has to hold its own RefPtr.
class Actions : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = runEmptyScene();
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// A node with a percentage, standing in for the progress bar.
class Bar : public Node, public HasPercentage {
  public:
    float getPercentage() const override { return percent; }
    void setPercentage(float p) override { percent = p; }
    // Public, so a test can set the starting percentage and read the result without going through
    // the interface that the action uses.
    float percent = 0.0f;
};

}  // namespace

TEST_F(Actions, EndExactlyOnTheirTargetAfterTheirDuration) {
    struct Case {
        const char* name;
        // A function rather than a ready action: each action is created only when its case runs
        // it, not before the earlier cases have stepped their frames.
        std::function<Action*()> make;
        int frames;
        std::function<void(Node*)> expectEnd;
    };
    const Case cases[] = {
        {"move to",
         [] {
             return moveTo(0.5f, {100.0f, -37.5f});
         },
         30, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100.0f, -37.5f)); }},
        {"move by",
         [] {
             // Relative to the reset position (10, 20): y ends at 20 - 200 = -180, and 0.7 seconds
             // are 42 frames.
             return moveBy(0.7f, {0.0f, -200.0f});
         },
         42, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(10.0f, -180.0f)); }},
        {"bezier to",
         [] {
             return bezierTo(0.5f, {-30, 20}, {-70, 20}, {57.25f, -61.0f});
         },
         30, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(57.25f, -61.0f)); }},
        {"bezier by",
         [] {
             // The last point is an offset too, so from (10, 20) the curve ends at (10, 20 - 300).
             return bezierBy(1.0f, {-40, 0}, {-80, 0}, {0, -300});
         },
         60, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(10.0f, -280.0f)); }},
        {"fade out", [] { return fadeOut(0.5f); }, 30,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"scale to", [] { return scaleTo(0.5f, 1.02f); }, 30,
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 1.02f); }},
        {"tint to", [] { return tintTo(0.2f, 0, 0, 255); }, 12,
         [](Node* n) {
             EXPECT_EQ(n->getColor(), Color3B({0, 0, 255}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // If an earlier case failed and left its action running, that action would go on changing
        // the node during this case.
        node->stopAllActions();
        node->setPosition(10.0f, 20.0f);
        node->setOpacity(255);
        node->setScale(1.0f);
        node->setColor({255, 255, 255});
        node->runAction(c.make());
        // One frame short of the duration the action must still be counted as running. This
        // catches rounding in the summed frame times that would end it early, while the next
        // single step catches one that ends late.
        stepFrames(c.frames - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "ended a frame early";
        stepFrames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        c.expectEnd(node);
    }
}

// The fade is built at opacity 100 and run at opacity 0. Halfway, 15 of 30 frames, it must show
// about 50; a start taken when it was built would fade from 100 to 100 and show 100 there. The
// tolerance of 1 allows for opacity being a whole number.
TEST_F(Actions, TakeTheirStartWhenTheyStartNotWhenBuilt) {
    node->setOpacity(100);
    Action* fade = fadeTo(0.5f, 100);
    node->setOpacity(0);
    node->runAction(fade);
    stepFrames(15);
    EXPECT_NEAR(node->getOpacity(), 50, 1);
    stepFrames(15);
    EXPECT_EQ(node->getOpacity(), 100);
}

// At frame 30 of 60 the curve is at its middle: x = (-120 - 240) / 8 = -45 and y = 2100 / 8 =
// 262.5.
TEST_F(Actions, BezierFollowsTheCubicCurve) {
    node->setPosition(0, 300);
    node->runAction(bezierTo(1.0f, {-40, 300}, {-80, 300}, {0, 0}));
    stepFrames(30);
    // B(1/2) = (p0 + 3 c1 + 3 c2 + p3) / 8
    EXPECT_NEAR(node->getPositionX(), (3 * -40 + 3 * -80) / 8.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), (300 + 900 + 900) / 8.0f, 1e-3f);
}

TEST_F(Actions, BackInOutEasingOvershootsAndLands) {
    struct Point {
        float t, value;
    };
    // The values mirror each other around the middle: those at t and 1 - t add up to 1, as with
    // -0.0997 at 0.25 and 1.0997 at 0.75. The curve leaves the 0 to 1 range on both sides yet must
    // return exactly to its ends.
    const Point points[] = {{0.0f, 0.0f},     {0.1f, -0.0375f}, {0.25f, -0.0997f}, {0.5f, 0.5f},
                            {0.75f, 1.0997f}, {0.9f, 1.0375f},  {1.0f, 1.0f}};
    for (const auto& p : points)
        EXPECT_NEAR(easing::backInOut(p.t), p.value, 1e-3f) << p.t;

    node->setPosition(0, 0);
    node->runAction(backInOut(moveTo(0.5f, {100, 0})));
    stepFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(Actions, SequenceRunsStepsInTurnAndEndsWithItsCallback) {
    std::vector<std::string> seen;
    node->setPosition(0, 0);
    node->runAction(sequence(
        {moveTo(0.5f, {50, 0}),
         callback([&] { seen.push_back("moved to " + std::to_string(int(node->getPositionX()))); }),
         delay(0.25f), callback([&] { seen.push_back("after delay"); })}));
    // The move ends in frame 30 and its callback runs in that same frame, taking no frame of its
    // own. The delay then fills 15 frames, so the second callback is still missing at frame 44 and
    // comes at frame 45.
    stepFrames(30);
    EXPECT_EQ(seen, std::vector<std::string>{"moved to 50"});
    stepFrames(14);
    EXPECT_EQ(seen.size(), 1u);
    stepFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"moved to 50", "after delay"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, ParallelEndsWithItsLongestPart) {
    node->setPosition(0, 0);
    node->runAction(parallel({moveTo(0.5f, {10, 0}), fadeOut(1.0f)}));
    // The shorter move has landed while the fade is only halfway; the whole must keep running
    // until frame 60.
    stepFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_GT(node->getOpacity(), 0);
    stepFrames(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatForeverRetakesItsStartEveryPass) {
    // Two move-tos in a loop ping-pong between their targets.
    node->setPosition(0, 0);
    node->runAction(repeatForever(sequence({moveTo(1.0f, {-100, 0}), moveTo(1.0f, {100, 0})})));
    stepFrames(60);
    EXPECT_EQ(node->getPosition(), Vec2(-100, 0));
    stepFrames(60);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    // The second pass starts from 100, where the first one ended, so half of the way to -100 is 0.
    // Reusing the first pass's start of 0 would give -50 here. The 90 frames after it finish this
    // move and the whole next one.
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-3f);
    stepFrames(90);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));

    int pulses = 0;
    node->runAction(repeat(
        sequence({scaleTo(0.5f, 1.02f), scaleTo(0.5f, 1.0f), callback([&] { ++pulses; })}), 3));
    // Three passes of 60 frames each. The endless move is still running on the same node, so this
    // also shows that the two do not disturb each other.
    stepFrames(180);
    EXPECT_EQ(pulses, 3);
    EXPECT_EQ(node->getScale(), 1.0f);
}

// Both tweens write through the same function, as when a shown count is raised again before it has
// finished. In the sixth frame both deliver a value, and the older one is still below 7, so only
// the order of writing makes the last value right.
TEST_F(Actions, ValueTweensDeliverTheirEndAndTheLaterOneWritesLast) {
    std::vector<int> shown;
    auto show = [&](float v) { shown.push_back(static_cast<int>(v)); };
    node->runAction(tweenValue(0.3f, 0.0f, 7.0f, show));
    stepFrames(5);
    node->runAction(tweenValue(0.3f, 7.0f, 19.0f, show));
    stepFrames(1);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_GE(shown.back(), 7) << "the newer count must be written after the older one";
    stepFrames(30);
    EXPECT_EQ(shown.back(), 19);
}

TEST_F(Actions, CountTweensStayWholeAndInsideTheirEndsOverTheWholeIntRange) {
    struct Case {
        int from;
        int to;
    };
    // Ends where careless arithmetic goes wrong: a float cannot hold INT_MAX and rounds it up to
    // 2147483648, outside int, and the distance from INT_MAX to INT_MIN does not fit an int
    // either. The last case counts down in an ordinary range.
    const Case cases[] = {{INT_MAX - 10, INT_MAX},
                          {INT_MIN, INT_MIN + 10},
                          {0, INT_MAX},
                          {INT_MAX, INT_MIN},
                          {120, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        std::vector<int> shown;
        node->runAction(tweenCount(0.5f, c.from, c.to, [&](int v) { shown.push_back(v); }));
        stepFrames(40);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.to);
        for (int v : shown)
            EXPECT_TRUE(v >= std::min(c.from, c.to) && v <= std::max(c.from, c.to)) << v;
        // Sorted forwards or backwards: the count may repeat a value but must never turn back on
        // its way.
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()) ||
                    std::is_sorted(shown.rbegin(), shown.rend()));
    }
}

TEST_F(Actions, ProgressToStartsFromTheCurrentPercentage) {
    auto* bar = createAutoreleased<Bar>();
    scene->addChild(bar);
    bar->percent = 40.0f;
    bar->runAction(progressTo(0.2f, 60.0f));
    // Half of the 12 frames covers half of the way from 40 to 60.
    stepFrames(6);
    EXPECT_NEAR(bar->percent, 50.0f, 1e-3f);
    stepFrames(6);
    EXPECT_EQ(bar->percent, 60.0f);
}

TEST_F(Actions, CallbacksMayRemoveTheirOwnNodeOrItsSibling) {
    Node* hintLeft = Node::create();
    Node* hintRight = Node::create();
    scene->addChild(hintLeft);
    scene->addChild(hintRight);
    hintRight->runAction(moveBy(0.5f, {1000, 0}));
    // The callback removes the node whose sequence is still being stepped, and a sibling with an
    // action of its own, so the stepping has to survive both losses within one frame.
    hintLeft->runAction(sequence({moveBy(0.5f, {-1000, 0}), callback([=] {
                                      hintLeft->removeFromParentAndCleanup(true);
                                      hintRight->removeFromParentAndCleanup(true);
                                  })}));
    // A tile: a fade and a move-then-remove at once; the removal stops the fade.
    Node* tile = Node::create();
    // Keeps the tile alive after removeSelf takes it out of the scene, so that its opacity can
    // still be read below.
    RefPtr<Node> watch(tile);
    scene->addChild(tile);
    tile->runAction(fadeOut(0.8f));
    tile->runAction(sequence({moveBy(0.5f, {0, -50}), removeSelf()}));
    stepFrames(31);
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "only the first node is left";
    // The removal comes at frame 30, before the fade's 48 frames are over, so the opacity is
    // caught partway and must stay there.
    const uint8_t opacityWhenRemoved = tile->getOpacity();
    EXPECT_GT(opacityWhenRemoved, 0);
    stepFrames(60);
    EXPECT_EQ(tile->getOpacity(), opacityWhenRemoved);
    EXPECT_EQ(tile->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, StoppingAllKillsPendingCallbacks) {
    bool called = false;
    node->runAction(sequence({delay(0.5f), callback([&] { called = true; })}));
    stepFrames(10);
    node->stopAllActions();
    node->runAction(moveTo(0.5f, {1, 1}));
    // Well past frame 30, when the stopped sequence would have called back. The new move shows
    // that the node still accepts actions after the stop.
    stepFrames(60);
    EXPECT_FALSE(called);
    EXPECT_EQ(node->getPosition(), Vec2(1, 1));
}

TEST_F(Actions, TagsFindAndStopOneAction) {
    Action* tagged = node->runAction(moveBy(1.0f, {10, 0}));
    tagged->setTag(10);
    node->runAction(fadeOut(1.0f));
    EXPECT_EQ(node->getActionByTag(10), tagged);
    EXPECT_EQ(node->getActionByTag(11), nullptr);
    node->stopActionByTag(10);
    EXPECT_EQ(node->getActionByTag(10), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopActionByTag(10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "a tag no action has stops nothing";
}

TEST_F(Actions, ZeroLengthActionsRunOnce) {
    int calls = 0;
    node->runAction(sequence({callback([&] { ++calls; })}));
    node->runAction(noOp());
    node->runAction(delay(0.0f));
    node->runAction(repeatForever(callback([&] { ++calls; })));
    stepFrames(3);
    // One call from the plain sequence and one for each of the three frames from the endless
    // repeat: a pass without length must wait for the next frame, or the repeat would never leave
    // its first one.
    EXPECT_EQ(calls, 1 + 3);
}

TEST_F(Actions, WaitUntilTheirNodeEntersTheRunningScene) {
    Node* offstage = Node::create();
    // Nothing else holds the node through the 60 frames before it joins the scene.
    RefPtr<Node> hold(offstage);
    offstage->runAction(moveTo(0.5f, {10, 10}));
    stepFrames(60);
    EXPECT_EQ(offstage->getPosition(), Vec2(0, 0));
    scene->addChild(offstage);
    stepFrames(30);
    EXPECT_EQ(offstage->getPosition(), Vec2(10, 10));
}

TEST_F(Actions, NodesStepInTheOrderTheyFirstGotAnActionAsOthersComeAndGo) {
    std::string stepped;
    std::vector<Node*> nodes;
    // Each action adds its letter once a frame, so the string records the stepping order. Ten
    // seconds are 600 frames, far longer than the test, so no letter drops out by finishing. The
    // name is captured by value because the action outlives this call.
    auto stepsAs = [&](Node* n, char name) {
        n->runAction(tweenValue(10.0f, 0, 1, [&stepped, name](float) { stepped += name; }));
    };
    for (char name = 'a'; name <= 'h'; ++name) {
        nodes.push_back(Node::create());
        scene->addChild(nodes.back());
        stepsAs(nodes.back(), name);
    }
    stepFrames(1);
    EXPECT_EQ(stepped, "abcdefgh");

    // Between frames: b loses its only action, c and d all theirs, e goes with its node; b
    // gets a new one and steps last, a's second action keeps a's place.
    nodes[1]->stopAction(nodes[1]->getActionByTag(Action::kNoTag));
    nodes[2]->stopAllActions();
    nodes[3]->stopAllActions();
    nodes[4]->removeFromParent();
    stepsAs(nodes[1], 'B');
    stepsAs(nodes[0], 'A');
    stepped.clear();
    stepFrames(1);
    EXPECT_EQ(stepped, "aAfghB");

    // In a frame: g's callback stops f, which has stepped already, and gives c an action,
    // which takes its first step in the next frame, after B.
    nodes[6]->runAction(callback([&] {
        nodes[5]->stopAllActions();
        stepsAs(nodes[2], 'c');
    }));
    stepped.clear();
    stepFrames(2);
    // The first frame gives aAfghB, f having stepped before g's callback stopped it; the second
    // gives aAghBc, without f and with c at the end. g keeps its letter because only its callback
    // has finished.
    EXPECT_EQ(stepped, "aAfghBaAghBc");
}
