#include "engine/sdl/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/push_button.h"
#include "engine/scene.h"
#include "engine/text_field.h"
#include "support/headless_app.h"
#include "support/render_fixture.h"

using namespace engine;
using Signal = SdlInput::Signal;

namespace {

// Positions are in window pixels, counted from the top left corner. The fields not set here stay
// zero.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL marks the extra presses it sends while a key is held with a nonzero repeat.
SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// For a size change data1 and data2 carry the new width and height; the other events sent here
// leave them zero.
SDL_Event window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

// Keeps what the listeners hear in order, so a test can compare the whole sequence. One SdlInput
// serves the whole test, so a held button or a lost window carries over from one send to the next.
class MouseAndKeys : public testing_support::HeadlessTest {
  protected:
    struct Heard {
        std::string what;
        Vec2 at;
    };

    // A window of this size with the design area 960 high, and two halves of it that each
    // claim the touches that start on them; the exact middle counts as left, as in the game.
    void open(float width, float height) {
        director().setFrameSize(width, height);
        director().setDesignResolutionSize(width * (960.0f / height), 960.0f,
                                           ResolutionPolicy::NoBorder);
        Scene* scene = runEmptyScene();
        const Size design = director().getWinSize();
        for (const char* name : {"left", "right"}) {
            LayerColor* half = LayerColor::create({0, 0, 0, 255}, design.width / 2, design.height);
            half->setPosition(std::string(name) == "left" ? 0.0f : design.width / 2, 0.0f);
            scene->addChild(half);
            auto* listener = TouchListener::create();
            const bool left = std::string(name) == "left";
            const float middle = design.width / 2;
            // The listener outlives this loop, so it copies left, middle and name; name points at
            // a string literal, which stays valid.
            listener->onTouchBegan = [this, left, middle, name](Touch* touch) {
                // Turns the touch down when its side is not this half's. At 540 wide the middle is
                // 270, so x = 270 goes to the left half and 271 to the right, and just one of them
                // claims a touch.
                if ((touch->getLocation().x <= middle) != left)
                    return false;
                heard.push_back({std::string(name) + " began", touch->getLocation()});
                return true;
            };
            listener->onTouchMoved = [this, name](Touch* touch) {
                heard.push_back({std::string(name) + " moved", touch->getLocation()});
            };
            listener->onTouchEnded = [this, name](Touch* touch) {
                heard.push_back({std::string(name) + " ended", touch->getLocation()});
            };
            // A cancelled touch is recorded without its position; tests look only at the fact that
            // it was cancelled.
            listener->onTouchCancelled = [this, name](Touch*) {
                heard.push_back({std::string(name) + " cancelled", {}});
            };
            director().getEventDispatcher().addListener(listener, half);
        }
        auto* keys = KeyListener::create();
        keys->onKeyPressed = [this](int code) { pressed.push_back(code); };
        keys->onKeyReleased = [this](int code) { released.push_back(code); };
        director().getEventDispatcher().addListener(keys, scene);
    }

    Signal send(const SDL_Event& event) { return input.handle(event, director()); }

    void click(int x, int y) {
        send(mouseButton(SDL_MOUSEBUTTONDOWN, x, y));
        send(mouseButton(SDL_MOUSEBUTTONUP, x, y));
        // Press and release are both sent before the step, so a whole click has to survive within
        // a single frame.
        stepFrames(1);
    }

    SdlInput input;
    std::vector<Heard> heard;
    std::vector<int> pressed;
    std::vector<int> released;
};

TEST_F(MouseAndKeys, AClickReachesTheHalfUnderItAtTheDesignPoint) {
    struct Case {
        float width, height;
        int x, y;
        const char* half;
        Vec2 design;
    };
    // 540x960 maps one to one; 1536x2048 is 720x960 design units, 2.1333 pixels each.
    const Case cases[] = {
        {540, 960, 270, 480, "left", {270, 480}},
        {540, 960, 271, 100, "right", {271, 860}},
        {540, 960, 0, 959, "left", {0, 1}},
        {1536, 2048, 768, 1024, "left", {360, 480}},
        {1536, 2048, 770, 0, "right", {360.9375f, 960}},
        {1536, 2048, 64, 1920, "left", {30, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " at " << c.x << ", " << c.y);
        // The previous case's scene goes first, so that only the halves of this case hear the
        // click.
        director().reset();
        heard.clear();
        open(c.width, c.height);
        click(c.x, c.y);
        // One began and one ended; had both halves claimed the click there would be four records.
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_EQ(heard[0].what, std::string(c.half) + " began");
        EXPECT_EQ(heard[1].what, std::string(c.half) + " ended");
        // Pixels are divided by the scale and y is turned over: (64, 1920) at 1536x2048 gives 64 /
        // 2.1333 = 30 and 960 - 1920 / 2.1333 = 60.
        EXPECT_NEAR(heard[0].at.x, c.design.x, 1e-3);
        EXPECT_NEAR(heard[0].at.y, c.design.y, 1e-3);
    }
}

TEST_F(MouseAndKeys, TheLeftButtonIsOneFingerThatDrags) {
    open(540, 960);
    send(mouseMotion(10, 10));  // no button held: nothing
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 860));
    // The right button must neither begin a second touch nor, when it is released below, end the
    // left one's.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 120, 860, SDL_BUTTON_RIGHT));
    send(mouseMotion(150, 760));
    send(mouseButton(SDL_MOUSEBUTTONUP, 200, 660, SDL_BUTTON_RIGHT));
    send(mouseButton(SDL_MOUSEBUTTONUP, 200, 660));
    send(mouseMotion(250, 560));
    stepFrames(1);
    // The release at (200, 660) adds no move of its own. Its point comes with the end, where y is
    // 960 - 660 = 300.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].what, "left began");
    EXPECT_EQ(heard[0].at, Vec2(100, 100));
    EXPECT_EQ(heard[1].what, "left moved");
    EXPECT_EQ(heard[1].at, Vec2(150, 200));
    EXPECT_EQ(heard[2].what, "left ended");
    EXPECT_EQ(heard[2].at, Vec2(200, 300));
}

TEST_F(MouseAndKeys, EscapeAndBackspaceAreTheBackKeyAndF1TheMenuKey) {
    open(540, 960);
    // SDLK_a is a key without a mapping and must leave no code in either list.
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_F1, SDLK_a}) {
        send(key(SDL_KEYDOWN, code));
        // A repeat is not a new press, so a held key gives a single code: three mapped keys make
        // three entries.
        send(key(SDL_KEYDOWN, code, true));
        send(key(SDL_KEYUP, code));
    }
    stepFrames(1);
    EXPECT_EQ(pressed, (std::vector<int>{6, 6, 18}));
    EXPECT_EQ(released, (std::vector<int>{6, 6, 18}));
}

TEST_F(MouseAndKeys, TypedTextGoesToTheFieldWithTheKeyboardAndBackspaceDeletesThere) {
    open(540, 960);
    TextField* field = TextField::create("", Label::kDefaultFont, 24);
    ASSERT_NE(field, nullptr);
    director().getRunningScene()->addChild(field);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The letter takes two bytes in UTF-8, so the backspace below has to remove a whole character
    // and not a byte.
    std::strcpy(typed.text.text, "ç");
    // Nobody has the keyboard: the text goes nowhere.
    send(typed);
    EXPECT_EQ(field->getString(), "");

    field->attachKeyboard();
    send(typed);
    send(typed);
    // No frame has been stepped yet: typed text and deletions reach the field at once.
    EXPECT_EQ(field->getString(), "çç");
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    EXPECT_EQ(field->getString(), "ç");
    // Held down, it repeats; released, it is no back key.
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE, true));
    // The keyboard goes away between press and release. The release still belongs to a press that
    // the field used up, so it must not turn into a back key.
    field->detachKeyboard();
    send(key(SDL_KEYUP, SDLK_BACKSPACE));
    EXPECT_EQ(field->getString(), "");
    stepFrames(1);
    EXPECT_TRUE(released.empty());

    // With no field attached, a fresh press and release is the back key again, code 6.
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    send(key(SDL_KEYUP, SDLK_BACKSPACE));
    stepFrames(1);
    EXPECT_EQ(released, (std::vector<int>{6}));
}

TEST_F(MouseAndKeys, LosingTheWindowIsTheBackgroundOnceAndGettingItBackTheForeground) {
    open(540, 960);
    struct Step {
        SDL_Event event;
        Signal expected;
    };
    // The order matters, as the input remembers whether it is in the background. Minimizing after
    // the focus is lost changes nothing, and either a restore or a regained focus brings the game
    // back; whichever comes second gives None.
    const Step steps[] = {
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), Signal::None},
        {window(SDL_WINDOWEVENT_FOCUS_LOST), Signal::Background},
        {window(SDL_WINDOWEVENT_MINIMIZED), Signal::None},
        {window(SDL_WINDOWEVENT_RESTORED), Signal::Foreground},
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), Signal::None},
        {window(SDL_WINDOWEVENT_MINIMIZED), Signal::Background},
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), Signal::Foreground},
        {window(SDL_WINDOWEVENT_CLOSE), Signal::Quit},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.event.window.event));
        EXPECT_EQ(send(step.event), step.expected);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(send(quit), Signal::Quit);
}

TEST_F(MouseAndKeys, ATouchHeldWhenTheWindowGoesAwayIsCancelled) {
    open(540, 960);
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 860));
    stepFrames(1);
    EXPECT_EQ(send(window(SDL_WINDOWEVENT_FOCUS_LOST)), Signal::Background);
    // The finger is forgotten with the cancel, so the late release below finds no touch to end.
    EXPECT_FALSE(input.isFingerDown());
    // The release that comes once the window is back is no tap.
    send(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    send(mouseButton(SDL_MOUSEBUTTONUP, 100, 860));
    stepFrames(1);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].what, "left began");
    EXPECT_EQ(heard[1].what, "left cancelled");
}

TEST_F(MouseAndKeys, AResizedWindowShowsTheWholeDesignAreaAndMapsClicksThroughTheSameFit) {
    struct Case {
        int width, height;
        // Where a click at the window's centre lands; whether the left edge is a border.
        Vec2 centre;
        bool bordered;
    };
    // 800x600 shows the 540x960 area 337.5 pixels wide, 231.25 from each side.
    const Case cases[] = {{1080, 1920, {270, 480}, false}, {800, 600, {270, 480}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        open(540, 960);
        heard.clear();
        send(window(SDL_WINDOWEVENT_SIZE_CHANGED, c.width, c.height));
        EXPECT_EQ(director().getFrameSize(), Size(c.width, c.height));
        EXPECT_EQ(director().getWinSize(), Size(540, 960));
        EXPECT_EQ(director().getVisibleSize(), Size(540, 960)) << "nothing is cut off";
        click(c.width / 2, c.height / 2);
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_EQ(heard[0].at, c.centre);
        // A click on the border beside the picture touches nothing.
        click(0, c.height / 2);
        EXPECT_EQ(heard.size(), c.bordered ? 2u : 4u);
    }
}

TEST_F(MouseAndKeys, TheWheelIsADragOfTheListUnderThePointer) {
    open(540, 960);
    std::vector<std::pair<Vec2, float>> turns;
    auto* wheel = WheelListener::create();
    wheel->onWheel = [&](Vec2 at, float distance) {
        turns.emplace_back(at, distance);
        return true;
    };
    director().getEventDispatcher().addListener(wheel, director().getRunningScene());
    const auto turn = [&](float notches, Uint32 direction) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.preciseY = notches;
        event.wheel.direction = direction;
        event.wheel.mouseX = 100;
        event.wheel.mouseY = 860;
        send(event);
    };
    // Toward the player the list goes on down, as a finger pushing it up shows.
    turn(-1.0f, SDL_MOUSEWHEEL_NORMAL);
    turn(2.0f, SDL_MOUSEWHEEL_NORMAL);
    turn(1.0f, SDL_MOUSEWHEEL_FLIPPED);
    turn(0.0f, SDL_MOUSEWHEEL_NORMAL);
    stepFrames(1);
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_EQ(turns[0].first, Vec2(100, 100));
    EXPECT_GT(turns[0].second, 0.0f);
    EXPECT_EQ(turns[1].second, -2.0f * turns[0].second);
    EXPECT_EQ(turns[2].second, turns[0].second);
    EXPECT_TRUE(heard.empty()) << "no touch either";
}

// Clicks aimed at where a button is drawn, whatever the window's size.
class ClicksOnButtons : public desktop_testing::RenderTest {
  protected:
    void click(int x, int y) {
        input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, x, y), director());
        input.handle(mouseButton(SDL_MOUSEBUTTONUP, x, y), director());
        stepFrames(1);
    }

    SdlInput input;
};

TEST_F(ClicksOnButtons, AClickOnTheButtonsPixelsReachesItAndOneBesideThemDoesNot) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        director().reset();
        openFrame(width, height);
        Scene* scene = runEmptyScene();
        int behind = 0;
        auto* listener = TouchListener::create();
        // Takes the touches that the button lets through, so behind counts the clicks that missed
        // it.
        listener->onTouchBegan = [&behind](Touch*) {
            ++behind;
            return true;
        };
        director().getEventDispatcher().addListener(listener, scene);
        PushButton* button =
            PushButton::create(pictureFrame("green.png", 100, 40, desktop_testing::kGreen));
        ASSERT_NE(button, nullptr);
        button->setPosition(200, 800);
        std::vector<unsigned> events;
        button->addTargetWithHandler(
            [&events](Ref*, ControlEvent event) { events.push_back(eventMask(event)); },
            ControlEvent::TouchDown | ControlEvent::TouchUpInside);
        scene->addChild(button);

        // Where the button landed in the frame: it is all that is not black.
        const FrameCapture frame = draw();
        // The box starts inside out: a frame with no green pixel leaves left at the width and
        // right at -1, which fails the assertions after the loops.
        int left = frame.width, right = -1, top = frame.height, bottom = -1;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                if (frame.at(x, y).g < 128)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_LT(left, right);
        ASSERT_LT(top, bottom);

        click((left + right) / 2, (top + bottom) / 2);
        // A click is the press, mask 1, followed by the release inside, mask 32.
        EXPECT_EQ(events, (std::vector<unsigned>{1, 32}));
        // One pixel inside the bottom left corner; y counts down in a frame, so bottom is the
        // larger value.
        click(left + 1, bottom - 1);
        EXPECT_EQ(events, (std::vector<unsigned>{1, 32, 1, 32}));
        EXPECT_EQ(behind, 0);

        // Just past its right and top edges the clicks go to what lies below.
        click(right + 3, (top + bottom) / 2);
        click((left + right) / 2, top - 3);
        // Still the four events of the two hits: neither miss reached the button.
        EXPECT_EQ(events.size(), 4u);
        EXPECT_EQ(behind, 2);
    }
}

}  // namespace
