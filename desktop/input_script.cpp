/*
 * Parses the text of an input script into timed inputs ordered by frame, with a message for each
 * line that cannot be read. A Cursor walks each line once: first the frame number, then the
 * command name, which kCommands turns into a kind, then the arguments that kind takes. The read
 * functions share that cursor, move it past what they use, and return an empty string or the
 * problem. A bad line does not stop the parse, so one pass reports them all.
 */
#include "desktop/input_script.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <string_view>

namespace desktop {
namespace {

struct Cursor {
    // A reference, not a copy: the string must outlive the cursor and stay unchanged while it is
    // in use.
    const std::string& line;
    size_t at = 0;

    void skipSpaces() {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
    }
    // Moves past blanks as well as testing, so when it returns false, at is on the first character
    // of the next word. nextIs, the test for # and the message about leftover text index the line
    // on the strength of that.
    bool atEnd() {
        skipSpaces();
        return at >= line.size();
    }
    // Whether the next word starts with c.
    bool nextIs(char c) { return !atEnd() && line[at] == c; }
    // Empty only when the line has run out, which is how callers notice a missing argument. Quotes
    // mean nothing here: a quoted string with spaces has to go through readQuoted.
    std::string word() {
        skipSpaces();
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
        return line.substr(start, at - start);
    }
};

// from_chars also reads "inf" and "nan", so isfinite is needed to keep them out of coordinates and
// notches. value may have been changed even when the result is false, as with "12px".
bool parseNumber(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end && !word.empty() && std::isfinite(value);
}

// The quoted string at the cursor, with \" \\ \n and \t inside; an error message otherwise.
std::string readQuoted(Cursor& cursor, std::string& text) {
    if (!cursor.nextIs('"'))
        return "text needs a string in double quotes";
    const std::string& line = cursor.line;
    // nextIs has left the cursor on the opening quote, so reading starts one past it. Characters
    // are added to text, which therefore has to come in empty.
    for (size_t i = cursor.at + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // Just past the closing quote, so that parseLine can tell whether anything follows the
            // string.
            cursor.at = i + 1;
            return {};
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash that ends the line leaves the loop here and is reported as a missing closing
        // quote.
        if (++i >= line.size())
            break;
        switch (line[i]) {
            case '"':
            case '\\':
                text += line[i];
                break;
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            default:
                return std::string("unknown escape \\") + line[i] + " in the string";
        }
    }
    return "the string has no closing quote";
}

struct Command {
    const char* name;
    // The kind the parse starts from, not always the one it ends with: "tap @_btn_play" starts as
    // Tap, and readSelector makes it TapNode.
    ScriptedInput::Kind kind;
};

constexpr Command kCommands[] = {
    {"tap", ScriptedInput::Kind::Tap},
    {"tap?", ScriptedInput::Kind::TapNode},
    {"down", ScriptedInput::Kind::Down},
    {"move", ScriptedInput::Kind::Move},
    {"up", ScriptedInput::Kind::Up},
    {"back", ScriptedInput::Kind::Back},
    {"menu", ScriptedInput::Kind::Menu},
    {"text", ScriptedInput::Kind::Text},
    {"wait", ScriptedInput::Kind::Wait},
    {"dump", ScriptedInput::Kind::Dump},
    {"shot", ScriptedInput::Kind::Shot},
    {"click", ScriptedInput::Kind::Click},
    {"click?", ScriptedInput::Kind::ClickNode},
    {"wheel", ScriptedInput::Kind::Wheel},
    {"key", ScriptedInput::Kind::Key},
    {"resize", ScriptedInput::Kind::Resize},
};

struct KeyName {
    const char* name;
    int code;
};

// The keys the game tells apart, by the names SDL gives them.
constexpr KeyName kKeys[] = {
    {"Escape", SDLK_ESCAPE}, {"Backspace", SDLK_BACKSPACE}, {"Return", SDLK_RETURN},
    {"F1", SDLK_F1},         {"Menu", SDLK_MENU},
};

// A minute: a longer wait is a typo, and a scripted run should never hang on one.
constexpr int kLongestWaitMs = 60'000;

// Kept in step with kCommands by hand; it is used only in messages.
constexpr const char* kCommandList =
    "tap, tap?, down, move, up, back, menu, text, wait, dump, shot, click, click?, wheel, key or "
    "resize";

std::string readPoint(Cursor& cursor, const std::string& name, engine::Vec2& point) {
    const std::string x = cursor.word();
    const std::string y = cursor.word();
    if (x.empty() || y.empty())
        return name + " needs X and Y in design units";
    if (!parseNumber(x, point.x))
        return name + ": X \"" + x + "\" is not a number";
    if (!parseNumber(y, point.y))
        return name + ": Y \"" + y + "\" is not a number";
    return {};
}

// "@SELECTOR" at the cursor.
std::string readSelector(Cursor& cursor, const std::string& name, ScriptedInput& input,
                         ScriptedInput::Kind kind) {
    // A selector is a single word, so it cannot hold spaces.
    const std::string word = cursor.word();
    if (word.empty() || word.front() != '@')
        return name + " needs @ and a member name, handler name or tags:A/B/C";
    std::string problem;
    const auto selector = engine::parseNodeSelector(std::string_view(word).substr(1), problem);
    if (!selector)
        return name + ": " + problem;
    // Set only once the selector has parsed; this is where a plain tap or click becomes the kind
    // that looks for a node.
    input.kind = kind;
    input.selector = *selector;
    return {};
}

// A point, or "@SELECTOR" for the node whose centre it is.
std::string readTarget(Cursor& cursor, const std::string& name, ScriptedInput& input,
                       ScriptedInput::Kind nodeKind) {
    // name is never empty here, because parseLine has matched it against kCommands. The question
    // mark also rules out a point: "tap? 10 20" is refused for having no @.
    input.optional = name.back() == '?';
    if (input.optional || cursor.nextIs('@'))
        return readSelector(cursor, name, input, nodeKind);
    return readPoint(cursor, name, input.point);
}

// A whole number from 1 to the largest window anyone has.
bool parseSide(const std::string& word, int& value) {
    constexpr int kLargestSide = 16384;
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    return !word.empty() && error == std::errc() && stop == end && value >= 1 &&
           value <= kLargestSide;
}

// A path as one word, or in double quotes when it holds spaces.
std::string readPath(Cursor& cursor, const std::string& name, std::string& path) {
    // The escapes of readQuoted apply inside quotes, so a backslash in a quoted path must be
    // doubled, while one in a bare path is taken as it is.
    if (cursor.nextIs('"')) {
        std::string problem = readQuoted(cursor, path);
        if (!problem.empty())
            return problem;
    } else {
        path = cursor.word();
    }
    // Catches both a missing word and an empty pair of quotes.
    if (path.empty())
        return name + " needs the path of the file to write";
    return {};
}

std::string readArguments(Cursor& cursor, const std::string& name, ScriptedInput& input) {
    using Kind = ScriptedInput::Kind;
    switch (input.kind) {
        case Kind::Tap:
        case Kind::TapNode:
            return readTarget(cursor, name, input, Kind::TapNode);
        case Kind::Click:
        case Kind::ClickNode:
            return readTarget(cursor, name, input, Kind::ClickNode);
        case Kind::Wheel: {
            std::string problem = readPoint(cursor, name, input.point);
            if (!problem.empty())
                return problem;
            const std::string word = cursor.word();
            // Zero is refused because it would turn nothing; fractions such as 0.5 and negative
            // numbers pass.
            if (!parseNumber(word, input.notches) || input.notches == 0.0f)
                return "wheel needs the notches turned after X and Y (negative: toward you)";
            return {};
        }
        case Kind::Key: {
            input.text = cursor.word();
            // The match is exact, so "escape" is not Escape.
            const auto key = std::find_if(std::begin(kKeys), std::end(kKeys),
                                          [&](const KeyName& k) { return input.text == k.name; });
            if (key == std::end(kKeys))
                return "key needs one of Escape, Backspace, Return, F1 or Menu";
            input.keyCode = key->code;
            return {};
        }
        case Kind::Resize: {
            const std::string w = cursor.word();
            const std::string h = cursor.word();
            if (!parseSide(w, input.width) || !parseSide(h, input.height))
                return "resize needs the window's width and height, whole numbers from 1";
            return {};
        }
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            return readPoint(cursor, name, input.point);
        case Kind::Text:
            return readQuoted(cursor, input.text);
        case Kind::Wait: {
            const std::string word = cursor.word();
            long long ms = -1;
            const char* end = word.data() + word.size();
            auto [stop, error] = std::from_chars(word.data(), end, ms);
            if (word.empty() || error != std::errc() || stop != end || ms < 0 ||
                ms > kLongestWaitMs)
                return "wait needs a number of milliseconds from 0 to " +
                       std::to_string(kLongestWaitMs);
            input.milliseconds = static_cast<int>(ms);
            return {};
        }
        case Kind::Dump:
        case Kind::Shot:
            return readPath(cursor, name, input.text);
        // These take no arguments; anything written after them is caught by the end-of-line check
        // in parseLine.
        case Kind::Back:
        case Kind::Menu:
            break;
    }
    return {};
}

// Fills input from one line; the problem otherwise.
std::string parseLine(const std::string& line, ScriptedInput& input) {
    Cursor cursor{line};
    const std::string frameWord = cursor.word();
    long long frame = 0;
    {
        const char* end = frameWord.data() + frameWord.size();
        auto [stop, error] = std::from_chars(frameWord.data(), end, frame);
        // The whole word must be digits, so "12abc" fails. A number that overflows a long long
        // fails here as well, while 3000000000 gets as far as the test for too large.
        if (error != std::errc() || stop != end)
            return "the line must start with a frame number, not \"" + frameWord + "\"";
    }
    if (frame < 1)
        return "frame " + frameWord + " is before the first frame (frames count from 1)";
    if (frame > std::numeric_limits<int>::max())
        return "frame " + frameWord + " is too large";
    input.frame = static_cast<int>(frame);

    const std::string name = cursor.word();
    if (name.empty())
        return "nothing to do at frame " + frameWord + " (" + kCommandList + ")";
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [&](const Command& c) { return name == c.name; });
    if (command == std::end(kCommands))
        return "unknown input \"" + name + "\" (" + kCommandList + ")";
    input.kind = command->kind;
    std::string problem = readArguments(cursor, name, input);
    if (!problem.empty())
        return problem;
    // Refuses leftovers such as the "now" in "5 back now". A comment after a command is a leftover
    // too: # is special only at the start of a line.
    if (!cursor.atEnd())
        return std::string("unexpected \"") + line.substr(cursor.at) + "\" after " + name;
    return {};
}

}  // namespace

std::string ScriptedInput::where() const {
    return "input script line " + std::to_string(line);
}

InputScript parseInputScript(const std::string& text) {
    InputScript script;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                              : text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counts blank and comment lines too, so that messages carry the line number an editor
        // shows.
        ++number;
        // getline cuts at the line feed alone; the carriage return of a Windows line ending would
        // otherwise become part of the last word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        Cursor cursor{line};
        // atEnd has skipped any indentation, so an indented # also starts a comment, and the index
        // is within the line.
        if (cursor.atEnd() || line[cursor.at] == '#')
            continue;
        ScriptedInput input;
        input.line = number;
        input.source = line;
        const std::string problem = parseLine(line, input);
        // Good lines are kept even when others fail, so a caller has to look at errors before
        // running the inputs.
        if (problem.empty())
            script.inputs.push_back(std::move(input));
        else
            script.errors.push_back(input.where() + ": " + problem + ": " + line);
    }
    // The lines may name frames in any order. The sort must be stable: a down and an up on the
    // same frame have to stay in the order they were written.
    std::stable_sort(
        script.inputs.begin(), script.inputs.end(),
        [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
    return script;
}

}  // namespace desktop
