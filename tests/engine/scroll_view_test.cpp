/*
 * Scrolls a list by touch and by wheel and checks how far it moves, which touches reach its
 * buttons, where added rows end up, and what it draws. Input is queued on the director and acted
 * on when a frame is stepped. Most checks rest on one geometry: a 200 x 300 window at (50, 100)
 * over an inner area 1000 high, which can scroll by 700.
 */
#include "engine/scroll_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layer.h"
#include "engine/push_button.h"
#include "engine/scene.h"
#include "support/headless_app.h"

using namespace engine;

namespace {

class ScrollViews : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = runEmptyScene();
        view = ScrollView::create({200, 300});
        // The window covers x 50 to 250 and y 100 to 400 on screen; the touch points in the tests
        // are chosen against these edges.
        view->setPosition(50, 100);
        scene->addChild(view);
    }

    // Goes straight up or down at from.x, with one stop halfway. In these tests that first half
    // already passes the drag threshold, so the list follows the full distance.
    void drag(Vec2 from, Vec2 to) {
        director().queueTouchBegan(0, from);
        director().queueTouchMoved(0, {from.x, (from.y + to.y) / 2});
        director().queueTouchMoved(0, to);
        director().queueTouchEnded(0, to);
        stepFrames(1);
    }

    Scene* scene = nullptr;
    ScrollView* view = nullptr;
};

}  // namespace

TEST_F(ScrollViews, ANewViewShowsTheTopAndDragsStopAtBothEnds) {
    view->setInnerContainerSize({200, 1000});
    EXPECT_EQ(view->getScrolledDistance(), 0.0f);
    // At the top, the upper edges of the list and the window meet: 300 - 1000 is -700. Scrolling
    // raises the list, up to y 0 at 700.
    EXPECT_EQ(view->getInnerContainer()->getPosition(), Vec2(0, -700));

    drag({100, 150}, {100, 350});
    EXPECT_EQ(view->getScrolledDistance(), 200.0f);
    // The finger moves up 1750, far out of the window; the drag goes on there, but the list stops
    // at its end.
    drag({100, 150}, {100, 1900});
    EXPECT_EQ(view->getScrolledDistance(), 700.0f);
    EXPECT_EQ(view->getInnerContainer()->getPositionY(), 0.0f);
    drag({100, 390}, {100, 290});
    EXPECT_EQ(view->getScrolledDistance(), 600.0f);

    // Outside the window a drag moves nothing.
    drag({10, 150}, {10, 350});
    EXPECT_EQ(view->getScrolledDistance(), 600.0f);

    view->jumpToTop();
    EXPECT_EQ(view->getScrolledDistance(), 0.0f);
    drag({100, 350}, {100, 150});
    EXPECT_EQ(view->getScrolledDistance(), 0.0f);

    // Shorter than the window: it sits at the top and does not move.
    view->setInnerContainerSize({200, 100});
    // 300 - 100: the short list hangs from the window's upper edge instead of resting on the lower
    // one.
    EXPECT_EQ(view->getInnerContainer()->getPositionY(), 200.0f);
    drag({100, 150}, {100, 350});
    EXPECT_EQ(view->getInnerContainer()->getPositionY(), 200.0f);
}

TEST_F(ScrollViews, ButtonsInsideHearTapsFirstButNotOnceScrolledOutOfTheWindow) {
    view->setInnerContainerSize({200, 1000});
    int taps = 0;
    int behind = 0;
    auto* listener = TouchListener::create();
    // Counts the touches that neither the button nor the view kept for itself.
    listener->onTouchBegan = [&](Touch*) {
        ++behind;
        return true;
    };
    director().getEventDispatcher().addListenerWithFixedPriority(listener, 1);

    // Near the top of the inner area, so in view: window y 250 is inner y 950.
    PushButton* button = PushButton::create();
    button->setPreferredSize({100, 40});
    // At the top, inner y 950 is window y 950 - 700 = 250 and screen y 350; x 100 is screen x 150.
    // The tap below goes there.
    button->setPosition(100, 950);
    button->addTargetWithHandler([&](Ref*, ControlEvent) { ++taps; },
                                 eventMask(ControlEvent::TouchUpInside));
    view->addChild(button);
    EXPECT_EQ(button->getParent(), view->getInnerContainer());

    tap(150, 350);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(view->getScrolledDistance(), 0.0f);

    // A tap on the bare window reaches what lies below.
    tap(150, 150);
    EXPECT_EQ(behind, 1);

    // Lifts the button to screen y 550, above the window's edge at 400. The tap then goes to where
    // the button really is, and must still miss it.
    view->scrollBy(200);
    EXPECT_FALSE(view->containsWorldPoint(button->convertToWorldSpace({50, 20})));
    tap(150, 550);
    EXPECT_EQ(taps, 1);
}

TEST_F(ScrollViews, RowsGivenThroughANodePointerLandInTheInnerAreaAndScrollWithIt) {
    view->setInnerContainerSize({200, 1000});
    // The calls go through the base class, so each addChild overload has to be overridden by the
    // view. One that was not would put the row in the view itself, where it would not scroll.
    Node* asNode = view;
    struct Form {
        const char* name;
        void (*add)(Node* parent, Node* row);
    };
    const Form forms[] = {
        {"child", [](Node* parent, Node* row) { parent->addChild(row); }},
        {"z", [](Node* parent, Node* row) { parent->addChild(row, 3); }},
        {"z and tag", [](Node* parent, Node* row) { parent->addChild(row, 3, 7); }},
        {"z and name", [](Node* parent, Node* row) { parent->addChild(row, 3, "row"); }},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        view->jumpToTop();
        Node* row = Node::create();
        row->setPosition(20, 900);
        form.add(asNode, row);
        ASSERT_EQ(row->getParent(), view->getInnerContainer());
        const float before = row->convertToWorldSpace({}).y;
        view->scrollBy(100);
        EXPECT_EQ(row->convertToWorldSpace({}).y, before + 100);
    }
    const Node* inner = view->getInnerContainer();
    ASSERT_NE(inner->getChildByTag(7), nullptr);
    EXPECT_EQ(inner->getChildByTag(7)->getLocalZOrder(), 3);
    EXPECT_NE(inner->getChildByName("row"), nullptr);
    // Just the inner area: none of the four rows became a child of the view.
    EXPECT_EQ(view->getChildrenCount(), 1u);
}

TEST_F(ScrollViews, ADragThatStartsOnAButtonCancelsItsPressOnceItPassesTheThreshold) {
    view->setInnerContainerSize({200, 1000});
    std::string heard;
    PushButton* button = PushButton::create();
    button->setPreferredSize({100, 40});
    // Window y 200 at the top of the list.
    button->setPosition(100, 900);
    button->addTargetWithHandler(
        [&](Ref*, ControlEvent event) { heard += std::to_string(eventMask(event)) + " "; },
        ControlEvent::TouchDown | ControlEvent::TouchUpInside | ControlEvent::TouchCancel);
    view->addChild(button);

    struct Case {
        const char* name;
        std::vector<float> moves;
        const char* events;
        float scrolled;
    };
    const float under = ScrollView::kDragThreshold - 2;
    // Moves are distances from the start of the touch. The wobble swings by twice the under value
    // at a time but never gets further than that from the start, so the threshold is measured from
    // the start and not from the last move.
    const Case cases[] = {
        {"a tap", {}, "1 32 ", 0},
        {"a wobble under the threshold", {under, -under, under}, "1 32 ", 0},
        // The list follows each move from the one that passes the threshold on.
        {"a drag up", {under, 20, 60}, "1 128 ", 60 - under},
        // Down from the top the list cannot follow; back up it does, and the button stays
        // cancelled under the finger.
        {"a drag that comes back onto the button", {-20, 0}, "1 128 ", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        view->jumpToTop();
        const Vec2 start{150, 300};
        director().queueTouchBegan(0, start);
        for (float dy : c.moves)
            director().queueTouchMoved(0, {start.x, start.y + dy});
        // Released where the last move ended, or at the start for a tap, so that the release adds
        // no movement.
        director().queueTouchEnded(0, {start.x, start.y + (c.moves.empty() ? 0 : c.moves.back())});
        stepFrames(1);
        EXPECT_EQ(heard, c.events);
        EXPECT_EQ(view->getScrolledDistance(), c.scrolled);
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(ScrollViews, ClipsItsChildrenAndDrawsItsBarInsideTheClip) {
    view->setInnerContainerSize({200, 1000});
    view->addChild(LayerColor::create({10, 20, 30, 255}, 200, 1000));
    view->setScrollBarWidth(16);
    // Measured from the corner to the middle of the bar's width: 8 in, with a width of 16, puts
    // its right side on the window's edge.
    view->setScrollBarPositionFromCorner({8, 15});
    view->setScrollBarColor({217, 161, 99});
    view->setScrollBarOpacity(200);
    // Nothing has scrolled yet, so an auto-hiding bar would not be drawn and the list would be one
    // command short.
    view->setScrollBarAutoHideEnabled(false);

    DrawList list;
    scene->visit(list, {});
    using Kind = DrawList::Command::Kind;
    const auto& commands = list.commands();
    // ASSERT, as the lines below index into the commands.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].kind, Kind::PushClip);
    EXPECT_EQ(commands[0].clip, Rect(50, 100, 200, 300));
    EXPECT_EQ(commands[1].kind, Kind::Quad);
    EXPECT_EQ(commands[1].quad.colors[0], (Color4B{10, 20, 30, 255}));
    EXPECT_EQ(commands[3].kind, Kind::PopClip);

    // The track runs 15 in from each end; the bar is 300/1000 of it, at the top.
    const DrawQuad& bar = commands[2].quad;
    EXPECT_EQ(bar.colors[0], (Color4B{217, 161, 99, 200}));
    EXPECT_EQ(bar.corners[0], Vec2(50 + 200 - 16, 100 + 285 - 81));
    EXPECT_EQ(bar.corners[3], Vec2(50 + 200, 100 + 285));

    view->jumpToBottom();
    list.clear();
    scene->visit(list, {});
    // At the bottom, the bar's lower end rests on the lower end of the track.
    EXPECT_EQ(list.commands()[2].quad.corners[0].y, 100.0f + 15.0f);
}

TEST_F(ScrollViews, AnAutoHidingBarShowsOnlyWhileScrolling) {
    view->setInnerContainerSize({200, 1000});
    EXPECT_TRUE(view->isScrollBarAutoHideEnabled());
    EXPECT_FALSE(view->isScrollBarShown());
    drag({100, 150}, {100, 250});
    EXPECT_TRUE(view->isScrollBarShown());
    // A second drag keeps the bar up for its own while, not the first drag's.
    stepSeconds(0.3f);
    drag({100, 250}, {100, 150});
    stepSeconds(0.3f);
    EXPECT_TRUE(view->isScrollBarShown());
    stepSeconds(0.3f);
    EXPECT_FALSE(view->isScrollBarShown());
    view->setScrollBarAutoHideEnabled(false);
    EXPECT_TRUE(view->isScrollBarShown());
}

TEST_F(ScrollViews, TheWheelOverTheTopmostViewScrollsItAsADragOfThatDistance) {
    view->setInnerContainerSize({200, 1000});
    view->setScale(2.0f);
    // A drag that ends 100 units higher moves the list by 50 of its own units at this scale.
    drag({150, 200}, {150, 300});
    const float dragged = view->getScrolledDistance();
    EXPECT_EQ(dragged, 50.0f);
    director().queueWheel({150, 200}, 100.0f);
    stepFrames(1);
    // The wheel's 100 is in screen units too, so at this scale it adds another 50; the -40 below
    // takes 20 off again, leaving 80.
    EXPECT_EQ(view->getScrolledDistance(), 2 * dragged);
    director().queueWheel({150, 200}, -40.0f);
    stepFrames(1);
    EXPECT_EQ(view->getScrolledDistance(), 80.0f);
    director().queueWheel({150, 200}, 5000.0f);
    stepFrames(1);
    EXPECT_EQ(view->getScrolledDistance(), 700.0f) << "stops at the end, as a drag does";

    // Beside the window, or hidden, the list stays where it is.
    view->jumpToTop();
    director().queueWheel({10, 200}, 100.0f);
    stepFrames(1);
    EXPECT_EQ(view->getScrolledDistance(), 0.0f);
    view->setVisible(false);
    director().queueWheel({150, 200}, 100.0f);
    stepFrames(1);
    EXPECT_EQ(view->getScrolledDistance(), 0.0f);

    // Of two lists under the pointer only the one drawn on top scrolls.
    view->setVisible(true);
    // Same place and size, but added later and not scaled, so it lies on top and moves by the full
    // 100.
    ScrollView* above = ScrollView::create({200, 300});
    above->setPosition(50, 100);
    above->setInnerContainerSize({200, 1000});
    scene->addChild(above);
    director().queueWheel({150, 200}, 100.0f);
    stepFrames(1);
    EXPECT_EQ(above->getScrolledDistance(), 100.0f);
    EXPECT_EQ(view->getScrolledDistance(), 0.0f);
}
