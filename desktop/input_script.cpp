#include "desktop/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace desktop {
namespace {

struct Cursor {
    const std::string& line;
    size_t at = 0;

    void skipSpaces() {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
    }
    bool atEnd() {
        skipSpaces();
        return at >= line.size();
    }
    std::string word() {
        skipSpaces();
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
        return line.substr(start, at - start);
    }
};

bool parseNumber(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end && !word.empty() && std::isfinite(value);
}

// The quoted string at the cursor, with \" \\ \n and \t inside; an error message otherwise.
std::string readQuoted(Cursor& cursor, std::string& text) {
    cursor.skipSpaces();
    const std::string& line = cursor.line;
    if (cursor.at >= line.size() || line[cursor.at] != '"')
        return "text needs a string in double quotes";
    for (size_t i = cursor.at + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            cursor.at = i + 1;
            return {};
        }
        if (c != '\\') {
            text += c;
            continue;
        }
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
    ScriptedInput::Kind kind;
};

constexpr Command kCommands[] = {
    {"tap", ScriptedInput::Kind::Tap},
    {"back", ScriptedInput::Kind::Back},
    {"menu", ScriptedInput::Kind::Menu},
    {"text", ScriptedInput::Kind::Text},
};

// Fills input from one line; the problem otherwise.
std::string parseLine(const std::string& line, ScriptedInput& input) {
    Cursor cursor{line};
    const std::string frameWord = cursor.word();
    long long frame = 0;
    {
        const char* end = frameWord.data() + frameWord.size();
        auto [stop, error] = std::from_chars(frameWord.data(), end, frame);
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
        return "nothing to do at frame " + frameWord + " (tap, back, menu or text)";
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [&](const Command& c) { return name == c.name; });
    if (command == std::end(kCommands))
        return "unknown input \"" + name + "\" (tap, back, menu or text)";
    input.kind = command->kind;

    if (input.kind == ScriptedInput::Kind::Tap) {
        const std::string x = cursor.word();
        const std::string y = cursor.word();
        if (x.empty() || y.empty())
            return "tap needs X and Y in design units";
        if (!parseNumber(x, input.point.x))
            return "tap: X \"" + x + "\" is not a number";
        if (!parseNumber(y, input.point.y))
            return "tap: Y \"" + y + "\" is not a number";
    } else if (input.kind == ScriptedInput::Kind::Text) {
        std::string problem = readQuoted(cursor, input.text);
        if (!problem.empty())
            return problem;
    }
    if (!cursor.atEnd())
        return std::string("unexpected \"") + line.substr(cursor.at) + "\" after " + name;
    return {};
}

}  // namespace

InputScript parseInputScript(const std::string& text) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        Cursor cursor{line};
        if (cursor.atEnd() || line[cursor.at] == '#')
            continue;
        ScriptedInput input;
        const std::string problem = parseLine(line, input);
        if (problem.empty())
            script.inputs.push_back(std::move(input));
        else
            script.errors.push_back("input script line " + std::to_string(number) + ": " + problem +
                                    ": " + line);
    }
    std::stable_sort(
        script.inputs.begin(), script.inputs.end(),
        [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
    return script;
}

}  // namespace desktop
