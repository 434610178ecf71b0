/*
 * Steps the headless app by fixed frames and checks when timers, per-frame hooks, repeated actions
 * and work queued from another thread run. Time moves only when a test steps it, so the counts are
 * exact. Counter is a node that records its updates and, through a pointer, its own destruction.
 */
#include "engine/scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/action.h"
#include "engine/scene.h"
#include "support/headless_app.h"

using namespace engine;

namespace {

class Scheduling : public testing_support::HeadlessTest {};

class Counter : public Node {
  public:
    ~Counter() override {
        if (freed)
            *freed = true;
    }
    void update(float dt) override {
        ++frames;
        total += dt;
    }
    int frames = 0;
    float total = 0.0f;
    // Points at a flag of the test, which has to outlive the node.
    bool* freed = nullptr;
};

}  // namespace

TEST_F(Scheduling, OneShotTimerFiresOnceAtItsTime) {
    Scene* scene = runEmptyScene();
    int fired = 0;
    scene->scheduleOnce([&](float) { ++fired; }, 2.0f, "splash");
    // A frame is a sixtieth of a second by default, so 119 frames fall just short of two seconds
    // and the next one reaches them.
    stepFrames(119);
    EXPECT_EQ(fired, 0);
    stepFrames(1);
    EXPECT_EQ(fired, 1);
    stepFrames(200);
    EXPECT_EQ(fired, 1);

    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0.5f, "tick");
    // One second, so two ticks of half a second.
    stepFrames(60);
    EXPECT_EQ(ticks, 2);
    scene->unschedule("tick");
    stepFrames(60);
    EXPECT_EQ(ticks, 2);
}

TEST_F(Scheduling, LoopsKeepTheirRateWhenFramesDoNotDivideThem) {
    // A quarter-second loop stepped in tenths of a second: each pass ends 0.05 s into a frame,
    // and that time must count toward the next pass.
    struct Case {
        const char* name;
        std::function<void(Node*, int&)> start;
    };
    const Case cases[] = {
        {"repeating timer",
         [](Node* node, int& ticks) {
             node->schedule([&ticks](float) { ++ticks; }, 0.25f, "tick");
         }},
        {"action repeated forever",
         [](Node* node, int& ticks) {
             node->runAction(
                 repeatForever(sequence({delay(0.25f), callback([&ticks] { ++ticks; })})));
         }},
    };
    Scene* scene = runEmptyScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene->addChild(node);
        int ticks = 0;
        c.start(node, ticks);
        // Two seconds hold eight quarter seconds. A loop that started afresh on the frame where it
        // fired would need three frames a pass and reach only 6.
        stepFrames(20, 0.1f);
        EXPECT_EQ(ticks, 8);
        // The timer and the action hold a reference to ticks, which ends with this pass, so their
        // node must go first.
        node->removeFromParent();
    }
}

TEST_F(Scheduling, PerFrameHookRunsOnlyWhileTheNodeRuns) {
    Scene* scene = runEmptyScene();
    auto* counter = createAutoreleased<Counter>();
    // Without a parent nothing else holds the autoreleased node, and it would be freed while the
    // frames are stepped.
    RefPtr<Node> keep(counter);
    counter->scheduleUpdate();
    stepFrames(3);
    EXPECT_EQ(counter->frames, 0);
    scene->addChild(counter);
    stepFrames(3);
    EXPECT_EQ(counter->frames, 3);
    EXPECT_FLOAT_EQ(counter->total, 3.0f / 60.0f);
    counter->unscheduleUpdate();
    stepFrames(3);
    EXPECT_EQ(counter->frames, 3);
}

TEST_F(Scheduling, WorkFromAnotherThreadRunsOnTheMainThreadInOrder) {
    runEmptyScene();
    std::vector<int> order;
    const auto mainThread = std::this_thread::get_id();
    bool onMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            // i is copied because the call runs later, when the loop has moved on. The calls
            // themselves run on the main thread, so order needs no lock.
            director().getScheduler().performInMainThread([&, i] {
                order.push_back(i);
                onMain = onMain && std::this_thread::get_id() == mainThread;
            });
        }
    });
    worker.join();
    // The worker has finished, yet nothing has run: the calls wait for a frame, and the next one
    // runs the whole queue.
    EXPECT_TRUE(order.empty());
    stepFrames(1);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_TRUE(onMain);
}

TEST_F(Scheduling, AFreedNodeLeavesNoHookOrTimerBehind) {
    Scene* scene = runEmptyScene();
    bool freed = false;
    int fired = 0;
    auto* counter = createAutoreleased<Counter>();
    counter->freed = &freed;
    scene->addChild(counter);
    counter->scheduleUpdate();
    counter->scheduleOnce([&](float) { ++fired; }, 1.0f, "later");
    stepFrames(1);
    // Removed without clean-up, the node goes with the next drain; its destructor must take
    // its timer and hook along. A hook left behind would call update on freed memory, which
    // the sanitizer build reports.
    counter->removeFromParentAndCleanup(false);
    // A second and a half, well past the time at which the timer would have fired.
    stepFrames(90);
    EXPECT_TRUE(freed);
    EXPECT_EQ(fired, 0);
}
