/*
 * Drives buttons through the director's touch queue and checks which events they send, where they
 * can be hit, what they keep from listeners behind them, and the quads they draw. Queued touches
 * are acted on when a frame is stepped, so each test queues, steps and only then compares. The
 * fixture collects a button's events in one list and counts in another field the touches that got
 * past the buttons.
 */
#include "engine/push_button.h"

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "support/headless_app.h"

using namespace engine;

namespace {

// The low eight bits, 1 to 128: a handler's mask has one bit for each event it asks for.
constexpr unsigned kEveryEvent = 0xff;

class PushButtons : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        // The base class's set-up comes first, as the empty scene is run on what it prepares.
        HeadlessTest::SetUp();
        scene = runEmptyScene();
    }

    // 100 x 50, centred on (200, 300), recording every event it sends.
    PushButton* addButton(Node* parent) {
        PushButton* button = PushButton::create();
        button->setPreferredSize({100, 50});
        button->setPosition(200, 300);
        // Appends to the fixture's list, so a test with a second phase clears the list in between.
        button->addTargetWithHandler([this](Ref*, ControlEvent event) { events.push_back(event); },
                                     kEveryEvent);
        parent->addChild(button);
        return button;
    }

    // A swallowing listener that claims every touch, like the game layer's.
    void listenBehind(Node* node) {
        auto* listener = TouchListener::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch*) {
            ++behind;
            return true;
        };
        director().getEventDispatcher().addListener(listener, node);
    }

    // Queues a whole press for touch id 0 and steps a single frame: the touches are handled in the
    // order queued, even though they share that frame.
    void touch(Vec2 down, std::vector<Vec2> moves, Vec2 up) {
        director().queueTouchBegan(0, down);
        for (Vec2 m : moves)
            director().queueTouchMoved(0, m);
        director().queueTouchEnded(0, up);
        stepFrames(1);
    }

    Scene* scene = nullptr;
    std::vector<ControlEvent> events;
    int behind = 0;
};

using E = ControlEvent;

}  // namespace

TEST_F(PushButtons, SendsTheEventsOfAPressAndADragOutToTheHandlersThatAskForThem) {
    PushButton* button = addButton(scene);
    std::vector<ControlEvent> releases;
    button->addTargetWithHandler(
        [&](Ref* sender, ControlEvent e) {
            EXPECT_EQ(sender, button);
            releases.push_back(e);
        },
        E::TouchUpInside | E::TouchUpOutside);

    // The button covers x 150 to 250 and y 275 to 325, so these three points are inside it.
    touch({200, 300}, {{210, 310}}, {220, 290});
    EXPECT_EQ(events, (std::vector<E>{E::TouchDown, E::DragInside, E::TouchUpInside}));

    events.clear();
    director().queueTouchBegan(0, {160, 280});
    // Stepped in the middle of the press, so that the highlight can be seen while the finger is
    // down.
    stepFrames(1);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getState(), ControlState::Highlighted);
    // Crossing the edge sends two events, DragExit and then DragOutside; the next move, still
    // outside, sends DragOutside alone. Coming back likewise sends DragEnter and then DragInside.
    director().queueTouchMoved(0, {400, 280});
    director().queueTouchMoved(0, {410, 280});
    stepFrames(1);
    EXPECT_FALSE(button->isHighlighted());
    director().queueTouchMoved(0, {200, 300});
    director().queueTouchMoved(0, {500, 500});
    director().queueTouchEnded(0, {500, 500});
    stepFrames(1);
    EXPECT_EQ(events, (std::vector<E>{E::TouchDown, E::DragExit, E::DragOutside, E::DragOutside,
                                      E::DragEnter, E::DragInside, E::DragExit, E::DragOutside,
                                      E::TouchUpOutside}));
    // Never cleared, so it holds the releases of both presses, and nothing else since its mask
    // left out the rest.
    EXPECT_EQ(releases, (std::vector<E>{E::TouchUpInside, E::TouchUpOutside}));
    EXPECT_EQ(button->getState(), ControlState::Normal);
}

TEST_F(PushButtons, HitsAreTestedThroughTheTransformOfEveryAncestor) {
    Node* holder = Node::create();
    holder->setPosition(1000, 0);
    holder->setScale(2.0f);
    holder->setRotation(90.0f);
    scene->addChild(holder);
    PushButton* button = addButton(holder);

    // Turned a quarter clockwise and doubled: the button's centre lands at (1600, -400).
    const Vec2 centre = button->convertToWorldSpace({50, 25});
    EXPECT_NEAR(centre.x, 1600.0f, 0.01f);
    EXPECT_NEAR(centre.y, -400.0f, 0.01f);
    // On screen the box is now 100 wide and 200 high, so it reaches 50 sideways and 100 up and
    // down from its centre. This point is inside only if the turn is counted, and the next one
    // only if it is not.
    EXPECT_TRUE(button->hitTest({1600 + 45, -400 + 95}));
    EXPECT_FALSE(button->hitTest({1600 + 95, -400 + 45}));
    // Where the button would be if its parent's transform were ignored.
    EXPECT_FALSE(button->hitTest({200, 300}));
}

TEST_F(PushButtons, HiddenOrDisabledButtonsTakeNoTouchAndLetItThrough) {
    struct Case {
        const char* name;
        void (*spoil)(PushButton* button);
    };
    const Case cases[] = {
        {"hidden", [](PushButton* b) { b->setVisible(false); }},
        {"parent hidden", [](PushButton* b) { b->getParent()->setVisible(false); }},
        {"disabled", [](PushButton* b) { b->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the last case's layer with its listener and button, so that one tap can be
        // counted on its own.
        scene->removeAllChildren();
        events.clear();
        behind = 0;
        Node* gameLayer = Layer::create();
        scene->addChild(gameLayer);
        listenBehind(gameLayer);
        // A node between the layer and the button, so that hiding the button's parent leaves the
        // listening layer visible.
        Node* holder = Node::create();
        gameLayer->addChild(holder);
        c.spoil(addButton(holder));

        tap(200, 300);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(behind, 1);
    }

    // Disabled halfway through a press: the rest of the press sends nothing.
    scene->removeAllChildren();
    events.clear();
    PushButton* button = addButton(scene);
    director().queueTouchBegan(0, {200, 300});
    stepFrames(1);
    // The handler asks for each of the eight event bits, so the single TouchDown below also shows
    // that disabling sends no TouchCancel.
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), ControlState::Disabled);
    director().queueTouchMoved(0, {210, 300});
    director().queueTouchEnded(0, {210, 300});
    stepFrames(1);
    EXPECT_EQ(events, std::vector<E>{E::TouchDown});
}

TEST_F(PushButtons, AFullScreenButtonOnAnOverlayBlocksTheListenerBehindIt) {
    Node* gameLayer = Layer::create();
    scene->addChild(gameLayer);
    listenBehind(gameLayer);
    Node* overlay = Layer::create();
    gameLayer->addChild(overlay, 100);
    // It has no handler: being hit is enough to keep the touch from what lies behind.
    PushButton* mask = PushButton::create();
    const Size& win = director().getWinSize();
    mask->setPreferredSize(win);
    mask->setPosition(win.width / 2, win.height / 2);
    overlay->addChild(mask);

    tap(10, 10);
    tap(win.width - 10, win.height - 10);
    EXPECT_EQ(behind, 0);

    // The button goes with its parent, and the layer below hears taps again.
    overlay->removeFromParent();
    tap(10, 10);
    EXPECT_EQ(behind, 1);
}

TEST_F(PushButtons, DrawsTheStatePictureStretchedAndTintedUnderItsTitle) {
    auto* texture = Texture::create("Botoes.png", {64, 64});
    SpriteFrame* normal = SpriteFrame::create(texture, {0, 0, 30, 20});
    SpriteFrame* disabled = SpriteFrame::create(texture, {30, 0, 30, 20});
    PushButton* button =
        PushButton::create(normal, Label::create("Jogar", Label::kDefaultFont, 20));
    // With the anchor at the lower left, the position is that corner, so the quad runs from (10,
    // 20) to (10 + 120, 20 + 60).
    button->setAnchorPoint({0, 0});
    button->setPosition(10, 20);
    // With no preferred size set, the button is as big as its picture.
    EXPECT_EQ(button->getContentSize(), Size(30, 20));
    button->setPreferredSize({120, 60});
    EXPECT_EQ(button->getContentSize(), Size(120, 60));
    EXPECT_EQ(button->getTitleLabel()->getPosition(), Vec2(60, 30));

    button->setBackgroundSpriteFrameForState(disabled, ControlState::Disabled);
    button->setBackgroundColorForState({80, 80, 80}, ControlState::Disabled);
    // Becomes the alpha of the drawn colours in each state, whatever the tint.
    button->setOpacity(128);
    scene->addChild(button);

    // Draws the scene into a new list each time, so it shows the button's present state. The
    // background is the first command, under the title. An empty list fails the check but yields a
    // blank quad, as front() on an empty vector is undefined.
    const auto backgroundOf = [&]() {
        DrawList list;
        scene->visit(list, {});
        EXPECT_FALSE(list.commands().empty());
        return list.commands().empty() ? DrawQuad{} : list.commands().front().quad;
    };
    DrawQuad quad = backgroundOf();
    EXPECT_EQ(quad.source, Rect(0, 0, 30, 20));
    EXPECT_EQ(quad.corners[0], Vec2(10, 20));
    EXPECT_EQ(quad.corners[3], Vec2(130, 80));
    EXPECT_EQ(quad.colors[0], (Color4B{255, 255, 255, 128}));

    button->setEnabled(false);
    quad = backgroundOf();
    EXPECT_EQ(quad.source, Rect(30, 0, 30, 20));
    EXPECT_EQ(quad.colors[2], (Color4B{80, 80, 80, 128}));

    // Without a disabled picture the normal one is greyed.
    button->setBackgroundSpriteFrameForState(nullptr, ControlState::Disabled);
    // The source is the normal picture's again, but the tint is still there: picture and colour
    // are set separately for a state.
    quad = backgroundOf();
    EXPECT_EQ(quad.source, Rect(0, 0, 30, 20));
    EXPECT_EQ(quad.colors[1], (Color4B{80, 80, 80, 128}));
}
