/*
 * Checks which listeners hear touches, keys and custom events, in what order and for how long. The
 * Events fixture starts an empty scene, and its listen helper ties a touch listener to a node and
 * logs what it hears in one shared list, so order across nodes shows as order in that list.
 * Touches and keys are queued and arrive with a frame, while a custom event reaches its listener
 * within the dispatch call.
 */
#include "engine/event.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "support/headless_app.h"

using namespace engine;

namespace {

class Events : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = runEmptyScene();
    }

    // Returning claim from onTouchBegan decides whether this listener also hears the end of the
    // touch; swallow stops a claimed touch from going on to listeners below. The lambdas copy name
    // and claim, because they run long after this call has returned.
    TouchListener* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto* listener = TouchListener::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [=, this](Touch*) {
            heard.push_back(name + " began");
            return claim;
        };
        listener->onTouchEnded = [=, this](Touch* t) {
            heard.push_back(name + " ended " + std::to_string(int(t->getLocation().x)));
        };
        director().getEventDispatcher().addListener(listener, node);
        return listener;
    }

    Scene* scene = nullptr;
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(Events, TheNodeDrawnOnTopHearsFirstAndCanSwallow) {
    Node* gameLayer = Node::create();
    Node* overlay = Node::create();
    Node* button = Node::create();
    scene->addChild(gameLayer);
    scene->addChild(overlay, 100);
    gameLayer->addChild(button, 5);
    // The button leaves the touch unclaimed, so it hears no end. The game layer swallows, but as
    // the last to hear it has nobody left to cut off.
    listen(gameLayer, "game", true, true);
    listen(button, "button", false, false);
    listen(overlay, "overlay", true, false);

    tap(300, 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"overlay began", "button began", "game began",
                                               "overlay ended 300", "game ended 300"}));

    heard.clear();
    // A child is drawn over its parent, so the mask hears before the overlay and swallows the
    // touch from all three earlier listeners.
    Node* mask = Node::create();
    overlay->addChild(mask);
    listen(mask, "mask", true, true);
    tap(1, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"mask began", "mask ended 1"}));
}

TEST_F(Events, ListenersWaitForTheirNodeToRunAndDieWithIt) {
    Node* layer = Node::create();
    // Holds the layer through the taps made before it has a parent to own it.
    RefPtr<Node> keep(layer);
    listen(layer, "layer", true, true);
    tap(1, 1);
    EXPECT_TRUE(heard.empty());
    scene->addChild(layer);
    tap(1, 1);
    EXPECT_EQ(heard.size(), 2u);

    director().getEventDispatcher().removeListenersForNode(layer);
    tap(1, 1);
    EXPECT_EQ(heard.size(), 2u);

    listen(layer, "again", true, true);
    layer->removeFromParent();
    // With the parent gone this was the last reference the test held; the node goes, and its
    // listener must leave the dispatcher with it.
    keep = RefPtr<Node>();
    stepFrames(1);
    EXPECT_EQ(director().getEventDispatcher().listenerCount(), 0u);
    tap(1, 1);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(Events, AListenerRemovedMidTouchHearsNoMore) {
    Node* layer = Node::create();
    scene->addChild(layer);
    TouchListener* listener = listen(layer, "layer", true, true);
    director().queueTouchBegan(1, {5, 5});
    stepFrames(1);
    // The touch was claimed and is still down, so its end would normally come here.
    director().getEventDispatcher().removeListener(listener);
    director().queueTouchEnded(1, {5, 5});
    stepFrames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"layer began"});
}

TEST_F(Events, KeysAndCustomEventsReachTheirListeners) {
    Node* menu = Node::create();
    scene->addChild(menu);
    std::vector<int> keys;
    auto* keyListener = KeyListener::create();
    keyListener->onKeyReleased = [&](int code) { keys.push_back(code); };
    director().getEventDispatcher().addListener(keyListener, menu);
    pressBack();
    director().queueKeyReleased(static_cast<int>(KeyCode::Menu));
    stepFrames(1);
    EXPECT_EQ(keys, (std::vector<int>{6, 18}));

    std::string data;
    // The callback casts the untyped user data back, so whoever dispatches this name must pass a
    // std::string that lives through the call.
    auto* custom = CustomListener::create(
        "Pula", [&](EventCustom* e) { data = *static_cast<std::string*>(e->getUserData()); });
    director().getEventDispatcher().addListener(custom, menu);
    std::string payload = "3";
    director().getEventDispatcher().dispatchCustomEvent("Outro", &payload);
    EXPECT_EQ(data, "");
    director().getEventDispatcher().dispatchCustomEvent("Pula", &payload);
    EXPECT_EQ(data, "3");
}

TEST_F(Events, TouchesAreHeardFromTheTopOfTheDrawingDown) {
    // Drawn in this order: behind, behindChild, scene, under, underChild, board, first,
    // second, last; `board` has two listeners.
    Node* behind = Node::create();
    Node* behindChild = Node::create();
    Node* board = Node::create();
    Node* under = Node::create();
    Node* underChild = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    Node* last = Node::create();
    scene->addChild(behind, -1);
    behind->addChild(behindChild);
    scene->addChild(board);
    board->addChild(first);
    board->addChild(second);
    board->addChild(under, -5);
    under->addChild(underChild, 3);
    scene->addChild(last);
    // Listed in scrambled order, so the result can't come from the order of registration. The
    // exception is the board, where the listener added later hears first.
    const std::pair<Node*, const char*> nodes[] = {{second, "second"},
                                                   {under, "under"},
                                                   {scene, "scene"},
                                                   {last, "last"},
                                                   {behind, "behind"},
                                                   {board, "board"},
                                                   {underChild, "underChild"},
                                                   {first, "first"},
                                                   {behindChild, "behindChild"},
                                                   {board, "board again"}};
    for (const auto& [node, name] : nodes)
        listen(node, name, false, false);

    tap(1, 1);
    // The drawing order reversed. Children with a negative order are drawn before their parent,
    // along with their own children, so under and underChild hear after the board although
    // underChild has order 3. Nobody claims the touch, so it reaches all ten listeners.
    EXPECT_EQ(heard, (std::vector<std::string>{"last began", "second began", "first began",
                                               "board again began", "board began",
                                               "underChild began", "under began", "scene began",
                                               "behindChild began", "behind began"}));
}
