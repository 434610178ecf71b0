/*
 * Drives a text field the way a player does, with taps, queued keys and typed text, on an empty
 * scene without a window. The fixture puts one field on the scene and records the events it
 * reports, and the tests compare that record with the field's text and with which field holds the
 * keyboard. Listeners placed on the same scene show which touches and keys the field lets through.
 * Drawing is checked through the quads the field adds to a draw list.
 */
#include "engine/text_field.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/file_source.h"
#include "engine/scene.h"
#include "support/headless_app.h"

using namespace engine;

namespace {

using Event = TextField::Event;

class TextFields : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Optional: without the variable the root stays as the base set-up left it.
        if (const char* assets = std::getenv("HEXHOP_ASSETS"))
            FileSource::instance().setRoot(assets);
        scene = runEmptyScene();
        field = TextField::create("", Label::kDefaultFont, 25);
        // With the anchor at its lower left corner the field covers x 100 to 300 and y 100 to 160,
        // so taps at (150, 120) and (160, 130) fall inside and one at (10, 10) outside.
        field->setAnchorPoint({0, 0});
        field->setPosition(100, 100);
        field->setContentSize({200, 60});
        field->setEventListener([this](TextField* sender, Event event) {
            EXPECT_EQ(sender, field);
            events.push_back(event);
        });
        scene->addChild(field);
    }

    // The caret is the last quad the field adds while it holds the keyboard.
    Rect caret() const {
        // Needs the keyboard attached, otherwise the last quad is not the caret. Corners 0 and 3
        // are opposite ones, so their difference is the size.
        DrawList list;
        field->draw(list, {});
        const auto& corners = list.commands().back().quad.corners;
        return {corners[0].x, corners[0].y, corners[3].x - corners[0].x,
                corners[3].y - corners[0].y};
    }

    Scene* scene = nullptr;
    TextField* field = nullptr;
    std::vector<Event> events;
};

}  // namespace

TEST_F(TextFields, TapsAttachAndDetachAndTypingReportsEachChange) {
    int heardBelow = 0;
    auto* below = TouchListener::create();
    // Counts the touch and claims it, as the count is above zero after the increment.
    below->onTouchBegan = [&](Touch*) { return ++heardBelow > 0; };
    director().getEventDispatcher().addListener(below, scene);

    tap(10, 10);
    EXPECT_TRUE(events.empty()) << "a tap outside a field without the keyboard changes nothing";
    EXPECT_EQ(heardBelow, 1);

    tap(150, 120);
    EXPECT_EQ(TextField::focused(), field);
    EXPECT_EQ(heardBelow, 1) << "a tap inside is the field's alone";
    // The field already holds the keyboard, so this tap adds no second KeyboardAttached to the
    // list below.
    tap(160, 130);
    field->insertText("ab");
    field->deleteBackward();
    field->deleteBackward();
    // The third delete finds the text empty and reports nothing, hence two DeleteBackward events
    // for three calls.
    field->deleteBackward();
    tap(10, 10);
    EXPECT_EQ(TextField::focused(), nullptr);
    // The tap that puts the keyboard away still reaches the listener below.
    EXPECT_EQ(heardBelow, 2);
    EXPECT_EQ(events,
              (std::vector<Event>{Event::KeyboardAttached, Event::InsertText, Event::DeleteBackward,
                                  Event::DeleteBackward, Event::KeyboardDetached}));
    EXPECT_EQ(field->getString(), "");

    // Another field taking the keyboard takes it from this one.
    tap(150, 120);
    auto* other = TextField::create("", Label::kDefaultFont, 25);
    scene->addChild(other);
    other->attachKeyboard();
    EXPECT_EQ(TextField::focused(), other);
    EXPECT_EQ(events.back(), Event::KeyboardDetached);
    // Leaving the scene must also give up the keyboard, or focused() would go on naming a removed
    // field.
    other->removeFromParent();
    EXPECT_EQ(TextField::focused(), nullptr);
}

TEST_F(TextFields, TheBackKeyWhileTypingOnlyPutsTheKeyboardAway) {
    std::vector<std::string> heard;
    auto* keys = KeyListener::create();
    keys->onKeyPressed = [&](int code) { heard.push_back("pressed " + std::to_string(code)); };
    keys->onKeyReleased = [&](int code) { heard.push_back("released " + std::to_string(code)); };
    director().getEventDispatcher().addListener(keys, scene);
    const int back = static_cast<int>(KeyCode::Back);
    const int menu = static_cast<int>(KeyCode::Menu);

    field->attachKeyboard();
    field->insertText("typed");
    // The menu key goes first, while the keyboard is still up, to show that typing holds back the
    // back key alone.
    director().queueKeyPressed(menu);
    director().queueKeyReleased(menu);
    director().queueKeyPressed(back);
    director().queueKeyReleased(back);
    stepFrames(1);
    EXPECT_EQ(TextField::focused(), nullptr);
    EXPECT_EQ(field->getString(), "typed");
    EXPECT_EQ(events.back(), Event::KeyboardDetached);
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed 18", "released 18"}))
        << "only the other keys go on";

    // A release alone (a press the window never saw) puts the keyboard away just the same.
    field->attachKeyboard();
    pressBack();
    EXPECT_EQ(TextField::focused(), nullptr);
    EXPECT_EQ(heard.size(), 2u);

    // With no keyboard up the back key is the back key again.
    director().queueKeyPressed(back);
    director().queueKeyReleased(back);
    stepFrames(1);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"pressed 18", "released 18", "pressed 6", "released 6"}));
}

TEST_F(TextFields, MaximumLengthCountsCharactersNotBytes) {
    // "ção" is 3 characters in 5 bytes. The second one has room for 2 more characters, which gives
    // 5 characters in 9 bytes.
    field->setMaxLength(5);
    field->insertText("ção");
    EXPECT_EQ(field->getString(), "ção");
    field->insertText("ção");
    EXPECT_EQ(field->getString(), "çãoçã") << "cut at a character, never inside one";
    events.clear();
    field->insertText("x");
    EXPECT_TRUE(events.empty()) << "nothing fitted, nothing happened";
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "çãoç");

    // Zero lifts the limit: three characters go in below.
    field->setMaxLength(0);
    field->setString("");
    // The newline and the tab are dropped, and the stray byte becomes U+FFFD, three bytes long.
    field->insertText("a\nb\t\xFF");
    EXPECT_EQ(field->getString(), "ab\xEF\xBF\xBD") << "one line of valid UTF-8";
    // A lower limit also cuts the text already there.
    field->setMaxLength(2);
    EXPECT_EQ(field->getString(), "ab");
}

TEST_F(TextFields, ShowsThePlaceholderAndACaretThatFollowsTheText) {
    field->setPlaceholder("Escreva aqui");
    DrawList list;
    field->draw(list, {});
    // Just the placeholder's quad: without the keyboard there is no caret.
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_NE(list.commands()[0].quad.texture, nullptr);

    field->attachKeyboard();
    const Rect empty = caret();
    EXPECT_NEAR(empty.origin.x, -1.0f, 0.01f) << "at the start of the first line";
    field->insertText("abc");
    const Rect typed = caret();
    EXPECT_GT(typed.origin.x, empty.origin.x);
    EXPECT_EQ(typed.origin.y, empty.origin.y);

    // A long word wraps inside the fixed area; the area keeps its size.
    field->insertText(std::string(40, 'W'));
    // The y axis points up, so a smaller y is a lower line.
    EXPECT_LT(caret().origin.y, typed.origin.y);
    EXPECT_EQ(field->getContentSize(), Size(200, 60));
}
