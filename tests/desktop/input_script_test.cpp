/*
 * Checks the input script parser with one script of good lines, compared field by field with the
 * inputs it yields, and one of mostly bad lines, compared with its errors. A single call returns
 * inputs and errors side by side, so a bad line does not stop the lines around it. Inputs come
 * back sorted by frame and, within a frame, in file order; the indexes used below are places in
 * that sorted list, not in the text.
 */
#include "desktop/input_script.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

using desktop::parseInputScript;
using desktop::ScriptedInput;
using Kind = ScriptedInput::Kind;

namespace {

TEST(InputScript, GoodLinesPlayInFrameOrder) {
    // Saved by an editor that starts the file with a byte-order mark.
    const auto script = parseInputScript(
        "\xEF\xBB\xBF# a whole game\n"
        "\n"
        "30 back\r\n"
        "  10 tap 270 480.5\n"
        "10\ttap -4 1e2\n"
        "20 text \"Olá \\\"mundo\\\"\\n\"\n"
        "25 menu   \n"
        "26 text \"\"\n"
        "40 down 10 20\n"
        "40 move 15.5 20\n"
        "40 up 30 20\n"
        "41 tap @_btn_play\n"
        "41 tap? @tags:10/-2/3#2\n"
        "42 dump out/scene.json\n"
        "42 shot \"my shots/a.png\"\n"
        "43 wait 250\n"
        "44 click 10 20\n"
        "44 click @onPlayClicked#2\n"
        "44 click? @_btn_play\n"
        "45 wheel 270 400 -1.5\n"
        "45 key Escape\n"
        "46 resize 800 600\n");
    EXPECT_TRUE(script.errors.empty()) << script.errors.front();
    // The comment and the blank line yield nothing, which leaves 20 inputs. A mismatch must end
    // the test here, because the checks below index up to 19.
    ASSERT_EQ(script.inputs.size(), 20u);
    const auto& in = script.inputs;
    // Frame 10 comes first although frame 30 is written above it, and the two taps of frame 10
    // keep their order.
    EXPECT_EQ(in[0].frame, 10);
    EXPECT_EQ(in[0].kind, Kind::Tap);
    EXPECT_EQ(in[0].point, engine::Vec2(270, 480.5f));
    // A tab separates as a space does, a negative coordinate passes, and 1e2 is read as 100.
    EXPECT_EQ(in[1].point, engine::Vec2(-4, 100));
    EXPECT_EQ(in[2].kind, Kind::Text);
    EXPECT_EQ(in[2].text, "Olá \"mundo\"\n");
    EXPECT_EQ(in[3].kind, Kind::Menu);
    EXPECT_EQ(in[4].kind, Kind::Text);
    EXPECT_EQ(in[4].text, "");
    EXPECT_EQ(in[5].frame, 30);
    EXPECT_EQ(in[5].kind, Kind::Back);
    EXPECT_EQ(in[5].line, 3);
    EXPECT_EQ(in[5].where(), "input script line 3");

    const Kind phases[] = {Kind::Down, Kind::Move, Kind::Up};
    // All three share frame 40, so only file order keeps the press before the move and the release
    // last.
    for (size_t i = 0; i < std::size(phases); ++i)
        EXPECT_EQ(in[6 + i].kind, phases[i]);
    EXPECT_EQ(in[7].point, engine::Vec2(15.5f, 20));
    EXPECT_EQ(in[9].kind, Kind::TapNode);
    EXPECT_EQ(in[9].selector.name, "_btn_play");
    EXPECT_FALSE(in[9].optional);
    EXPECT_EQ(in[10].kind, Kind::TapNode);
    EXPECT_TRUE(in[10].optional);
    // In @tags:10/-2/3#2 the slashes split the path into 10, -2 and 3, and the number after #
    // picks the match, counted from 1.
    EXPECT_EQ(in[10].selector.tags, (std::vector<int>{10, -2, 3}));
    EXPECT_EQ(in[10].selector.index, 2);
    EXPECT_EQ(in[11].kind, Kind::Dump);
    EXPECT_EQ(in[11].text, "out/scene.json");
    EXPECT_EQ(in[12].kind, Kind::Shot);
    EXPECT_EQ(in[12].text, "my shots/a.png");
    EXPECT_TRUE(in[12].recordsTheFrame());
    EXPECT_FALSE(in[9].recordsTheFrame());
    EXPECT_EQ(in[13].kind, Kind::Wait);
    EXPECT_EQ(in[13].milliseconds, 250);

    EXPECT_EQ(in[14].kind, Kind::Click);
    EXPECT_EQ(in[14].point, engine::Vec2(10, 20));
    EXPECT_EQ(in[15].kind, Kind::ClickNode);
    EXPECT_EQ(in[15].selector.name, "onPlayClicked");
    EXPECT_FALSE(in[15].optional);
    EXPECT_TRUE(in[16].optional);
    EXPECT_TRUE(in[16].picksANode());
    EXPECT_EQ(in[17].kind, Kind::Wheel);
    EXPECT_EQ(in[17].point, engine::Vec2(270, 400));
    EXPECT_EQ(in[17].notches, -1.5f);
    EXPECT_EQ(in[18].keyCode, SDLK_ESCAPE);
    EXPECT_EQ(in[19].width, 800);
    EXPECT_EQ(in[19].height, 600);
}

TEST(InputScript, EveryBadLineGetsOneMessageNamingIt) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Several rows sit on an edge: frame 0 is refused while frame 1 is accepted below, wait ends
    // at 60000 so 60001 fails, and TAP and escape fail for their letter case alone.
    const Case cases[] = {
        {"tap 1 2", "must start with a frame number, not \"tap\""},
        {"1.5 back", "must start with a frame number, not \"1.5\""},
        {"0 back", "frame 0 is before the first frame"},
        {"-2 back", "frame -2 is before the first frame"},
        {"99999999999 back", "frame 99999999999 is too large"},
        {"5", "nothing to do at frame 5"},
        {"5 jump", "unknown input \"jump\""},
        {"5 TAP 1 2", "unknown input \"TAP\""},
        {"5 tap 1", "tap needs X and Y"},
        {"5 tap x 2", "tap: X \"x\" is not a number"},
        {"5 tap 1 nan", "tap: Y \"nan\" is not a number"},
        {"5 tap 1 2 3", "unexpected \"3\" after tap"},
        {"5 back now", "unexpected \"now\" after back"},
        {"5 text hello", "text needs a string in double quotes"},
        {"5 text \"open", "the string has no closing quote"},
        {"5 text \"a\\q\"", "unknown escape \\q"},
        {"5 text \"a\" b", "unexpected \"b\" after text"},
        {"5 down 1", "down needs X and Y"},
        {"5 move 1 y", "move: Y \"y\" is not a number"},
        {"5 up", "up needs X and Y"},
        {"5 tap @", "tap: a member name, handler name or tags:A/B/C is missing"},
        {"5 tap @_btn#0", "tap: \"#0\" must be # and a match from the top"},
        {"5 tap @tags:1/x", "tap: tags: \"x\" is not a whole number"},
        {"5 tap? 10 20", "tap? needs @ and a member name"},
        {"5 tap @_btn_play now", "unexpected \"now\" after tap"},
        {"5 dump", "dump needs the path of the file to write"},
        {"5 shot \"a.png", "the string has no closing quote"},
        {"5 shot a.png b.png", "unexpected \"b.png\" after shot"},
        {"5 wait", "wait needs a number of milliseconds from 0 to 60000"},
        {"5 wait -1", "wait needs a number of milliseconds"},
        {"5 wait 60001", "wait needs a number of milliseconds"},
        {"5 click 1", "click needs X and Y"},
        {"5 click? 1 2", "click? needs @ and a member name"},
        {"5 wheel 1 2", "wheel needs the notches turned"},
        {"5 wheel 1 2 0", "wheel needs the notches turned"},
        {"5 key", "key needs one of Escape, Backspace"},
        {"5 key escape", "key needs one of Escape, Backspace"},
        {"5 resize 800", "resize needs the window's width and height"},
        {"5 resize 0 600", "resize needs the window's width and height"},
        {"5 resize 800 600.5", "resize needs the window's width and height"},
    };
    std::string text = "1 back\n";
    for (const Case& c : cases)
        text += std::string(c.line) + "\n";
    text += "2 menu\n";
    const auto script = parseInputScript(text);
    EXPECT_EQ(script.inputs.size(), 2u);
    // One error per bad line, in file order, is what lets errors[i] be paired with cases[i]; any
    // other count ends the test before the indexing.
    ASSERT_EQ(script.errors.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string& error = script.errors[i];
        SCOPED_TRACE(error);
        EXPECT_EQ(error.rfind("input script line " + std::to_string(i + 2) + ": ", 0), 0u);
        EXPECT_NE(error.find(cases[i].message), std::string::npos);
        // The line itself closes the message, so it can be found in the file.
        EXPECT_NE(error.find(cases[i].line), std::string::npos);
    }
}

}  // namespace
