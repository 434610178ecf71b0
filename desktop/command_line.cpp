/*
 * Turns the program's arguments into an Options value or one error message, and builds the help
 * text from the same table. The parser looks each option name up in kOptions and calls that row's
 * apply function, which checks the text and stores it; an empty string back means success. Parsing
 * stops at the first error, so options then holds what was read before it. Options that depend on
 * each other are compared after the loop, because they may come in either order. Last, the default
 * settings path, the locale and the environment fill what the flags left empty.
 */
#include "desktop/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "engine/desktop/desktop_device.h"
#include "engine/file_settings_store.h"
#include "engine/http_client.h"
#include "engine/log.h"

namespace desktop {
namespace {

constexpr const char* kGameName = "hexhop";
constexpr const char* kSupportUrlVariable = "HEXHOP_SUPPORT_URL";
constexpr const char* kStoreUrlVariable = "HEXHOP_STORE_URL";
// Smaller windows cannot show anything; larger ones are a typo, and a surface that size would
// not fit in memory.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12px" leaves stop short of end and is refused. Leading spaces and a plus sign are refused too,
// but a minus is read, so callers check the sign themselves. A number too big for a long long also
// returns false.
bool parseInteger(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

// target is written only after the checks, so a refused value leaves it as it was. Reading into a
// long long first lets 3000000000 be called too large; a number that overflows even that is
// reported as not a whole number.
std::string positiveInt(const std::string& option, const std::string& text,
                        std::optional<int>& target) {
    long long value = 0;
    if (!parseInteger(text, value))
        return option + ": \"" + text + "\" is not a whole number";
    if (value < 1)
        return option + ": " + text + " must be at least 1";
    if (value > std::numeric_limits<int>::max())
        return option + ": " + text + " is too large";
    target = static_cast<int>(value);
    return {};
}

// Splits at the first x of either case: "800X600" gives 800 and 600, while "1x2x3" fails because
// "2x3" is not a number. For "540x" the second substr is empty, which parseInteger refuses.
std::string setSize(Options& options, const std::string& text) {
    const size_t x = text.find_first_of("xX");
    long long width = 0, height = 0;
    if (x == std::string::npos || !parseInteger(text.substr(0, x), width) ||
        !parseInteger(text.substr(x + 1), height)) {
        return "--size: \"" + text + "\" is not WIDTHxHEIGHT in pixels (like 540x960)";
    }
    // Tested before the minimum, so that zero and negative sides get this message and not the one
    // about being too small.
    if (width <= 0 || height <= 0)
        return "--size: " + text + ": both sides must be positive";
    if (width < kMinSide || height < kMinSide)
        return "--size: " + text + " is too small: each side needs at least " +
               std::to_string(kMinSide) + " pixels";
    if (width > kMaxSide || height > kMaxSide)
        return "--size: " + text + " is too large: each side can have at most " +
               std::to_string(kMaxSide) + " pixels";
    options.width = static_cast<int>(width);
    options.height = static_cast<int>(height);
    return {};
}

std::string setSettings(Options& options, const std::string& text) {
    if (text.empty())
        return "--settings: the path is empty";
    options.settingsPath = text;
    return {};
}

std::string setLanguage(Options& options, const std::string& text) {
    // The result goes straight into options, so a bad code leaves languageCode empty.
    // parseCommandLine returns on the error before it reaches the step that fills an empty code
    // from the locale.
    options.languageCode = engine::languageOfLocale(text);
    if (options.languageCode.empty())
        return "--lang: \"" + text + "\" is not a language code (like en, pt or es_MX)";
    return {};
}

// Shared by both address flags; option is there only to name the flag in the message.
std::string checkUrl(const std::string& option, const std::string& text) {
    if (!engine::isWebUrl(text))
        return option + ": \"" + text +
               "\" is not an http:// or https:// address with a host and no spaces";
    return {};
}

std::string setSupportUrl(Options& options, const std::string& text) {
    std::string error = checkUrl("--support-url", text);
    if (error.empty())
        options.supportUrl = text;
    return error;
}

std::string setStoreUrl(Options& options, const std::string& text) {
    std::string error = checkUrl("--store-url", text);
    if (error.empty())
        options.storeUrl = text;
    return error;
}

// A flag has no value, but the unnamed parameter is needed to fit OptionSpec::apply;
// parseCommandLine passes an empty string for it.
std::string setHeadless(Options& options, const std::string&) {
    options.headless = true;
    return {};
}

std::string setFrames(Options& options, const std::string& text) {
    return positiveInt("--frames", text, options.frames);
}

std::string setSeed(Options& options, const std::string& text) {
    long long value = 0;
    // The range is tested on the long long, before the cast: 4294967296 cast to 32 bits would
    // silently become seed 0.
    if (!parseInteger(text, value) || value < 0 || value > std::numeric_limits<uint32_t>::max())
        return "--seed: \"" + text + "\" is not a whole number from 0 to 4294967295";
    options.seed = static_cast<uint32_t>(value);
    return {};
}

std::string setScreenshot(Options& options, const std::string& text) {
    if (text.empty())
        return "--screenshot: the path is empty";
    options.screenshotPath = text;
    return {};
}

// Does not compare the frame with --frames, which may come later on the line; parseCommandLine
// does so once both are known.
std::string setScreenshotFrame(Options& options, const std::string& text) {
    return positiveInt("--screenshot-frame", text, options.screenshotFrame);
}

std::string setInput(Options& options, const std::string& text) {
    if (text.empty())
        return "--input: the path is empty";
    options.inputPath = text;
    return {};
}

std::string setHelp(Options& options, const std::string&) {
    options.help = true;
    return {};
}

// One row for each option, read by the parser and by helpText: a new option needs a row in
// kOptions and an apply function.
struct OptionSpec {
    // With its dashes, as typed on the command line.
    const char* name;
    // Null for a flag.
    const char* value;
    const char* help;
    // Checks the text and stores it in the options; returns the error message, or an empty string
    // when the value was taken.
    std::string (*apply)(Options&, const std::string&);
};

// The help text lists the options in this order. A null second column makes an option a flag,
// which changes how the parser reads it as well as how it is shown.
constexpr OptionSpec kOptions[] = {
    {"--size", "WxH", "window size in pixels (default 540x960)", setSize},
    {"--settings", "PATH", "the settings file (default $XDG_DATA_HOME/hexhop/settings.json)",
     setSettings},
    {"--lang", "CODE", "the device language to report (default from LC_ALL, LC_MESSAGES, LANG)",
     setLanguage},
    {"--support-url", "URL", "the support server's address (default $HEXHOP_SUPPORT_URL)",
     setSupportUrl},
    {"--store-url", "URL", "the game's store page (default $HEXHOP_STORE_URL)", setStoreUrl},
    {"--headless", nullptr, "no window: frames are drawn into a surface in memory", setHeadless},
    {"--frames", "N", "stop after N frames (default 120 headless, where each is exactly 1/60 s)",
     setFrames},
    {"--seed", "N", "seed every random draw, so a run can be repeated", setSeed},
    {"--screenshot", "PATH", "write the last frame (or --screenshot-frame N) as a PNG",
     setScreenshot},
    {"--screenshot-frame", "N", "the frame to write, counted from 1", setScreenshotFrame},
    {"--input", "FILE", "timed inputs, one per line (see below)", setInput},
    {"--help", nullptr, "show this text", setHelp},
};

// Names must match whole and in the same case, so "--frame" does not find --frames. The result
// points into kOptions and stays valid for the whole run.
const OptionSpec* findOption(const std::string& name) {
    for (const OptionSpec& known : kOptions) {
        if (name == known.name)
            return &known;
    }
    return nullptr;
}

// An address the command line left out comes from the environment when it holds a good one;
// else the game keeps its own.
void addressFromEnvironment(std::string& address, const char* variable, Environment environment) {
    if (!address.empty())
        return;
    const char* value = environment(variable);
    // A variable set to nothing counts as unset and is passed over without a log line.
    if (!value || !*value)
        return;
    // A bad address here is logged and the run goes on, while the same text given to a flag ends
    // the parse with an error.
    if (engine::isWebUrl(value))
        address = value;
    else
        engine::log(engine::LogLevel::Error, "hexhop",
                    "%s=\"%s\" is not an http:// or https:// address; it is not used", variable,
                    value);
}

const char* readEnvironment(const char* name) {
    return std::getenv(name);
}

}  // namespace

std::optional<int> Options::frameLimit() const {
    if (frames)
        return frames;
    if (!headless)
        return std::nullopt;
    // The run is stretched to reach the screenshot: with --screenshot-frame 300 and no --frames it
    // lasts 300 frames, and with --screenshot-frame 50 it still lasts 120.
    return std::max(kDefaultHeadlessFrames, screenshotFrame.value_or(0));
}

// arguments must not include the program's own name, which would be refused as an unexpected
// argument. environment must not be null, since it is called for each address the flags left out.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments,
                                   Environment environment) {
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> value;
        // Only words that start with two dashes are split, and at the first equals sign:
        // "--input=a=b.txt" gives the name --input and the value "a=b.txt". "--input=" gives an
        // empty value, which is not the same as none. The value is copied out before resize cuts
        // it off the name.
        if (const size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != name.npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        const OptionSpec* known = findOption(name);
        if (!known) {
            // A leading dash tells a mistyped option from a stray word.
            parsed.error = name.rfind("-", 0) == 0 ? "unknown option \"" + name + "\""
                                                   : "unexpected argument \"" + name + "\"";
            return parsed;
        }
        if (!known->value && value) {
            parsed.error = name + " takes no value";
            return parsed;
        }
        if (known->value && !value) {
            if (i + 1 >= arguments.size()) {
                parsed.error = name + " needs a value (" + known->value + ")";
                return parsed;
            }
            // Takes the next argument whatever it looks like, so "--frames -5" reaches setFrames
            // and gets its message about the minimum. Moving i on keeps the loop from reading the
            // value as an option.
            value = arguments[++i];
        }
        // An option given twice is applied twice, so the later value wins.
        parsed.error = known->apply(options, value.value_or(""));
        if (!parsed.error.empty())
            return parsed;
    }
    // Help skips the comparisons and the defaults below, but not the loop above: a bad option
    // after --help is still an error.
    if (options.help)
        return parsed;
    if (options.screenshotFrame && options.screenshotPath.empty()) {
        parsed.error = "--screenshot-frame needs --screenshot PATH";
        return parsed;
    }
    // Without --frames there is nothing to compare, as frameLimit makes a headless run long
    // enough.
    if (options.screenshotFrame && options.frames && *options.screenshotFrame > *options.frames) {
        parsed.error = "--screenshot-frame " + std::to_string(*options.screenshotFrame) +
                       " comes after the last frame (--frames " + std::to_string(*options.frames) +
                       ")";
        return parsed;
    }
    if (options.settingsPath.empty())
        options.settingsPath = engine::defaultSettingsPath(kGameName);
    if (options.languageCode.empty())
        options.languageCode = engine::chooseLanguageCode({}, environment);
    // The flags have been stored by now and addressFromEnvironment leaves a non-empty address
    // alone, so a flag wins over its variable.
    addressFromEnvironment(options.supportUrl, kSupportUrlVariable, environment);
    addressFromEnvironment(options.storeUrl, kStoreUrlVariable, environment);
    return parsed;
}

ParsedCommandLine parseCommandLine(int argc, char** argv) {
    // argc may be 0, and then there is no program name to skip: starting at argv + 1 would put the
    // start of the range after its end.
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return parseCommandLine(arguments, readEnvironment);
}

std::string helpText() {
    std::string text = "Usage: hexhop [options]\n\nOptions:\n";
    for (const OptionSpec& known : kOptions) {
        std::string left = std::string("  ") + known.name;
        if (known.value)
            left += std::string(" ") + known.value;
        // Pads the left column to 28 characters, or to two past its text when that is longer: "
        // --headless" has 12 and gets 16 spaces.
        left.resize(std::max<size_t>(left.size() + 2, 28), ' ');
        text += left + known.help + "\n";
    }
    // Written by hand, unlike the option list above: a change to the script commands, the keys or
    // the exit codes must be repeated here.
    text +=
        "\nInput script lines (docs/input-scripts.md): the frame number (from 1), then one of\n"
        "  tap X Y           a finger down and up at X, Y in design units (y up)\n"
        "  down X Y          the finger touches the screen at X, Y\n"
        "  move X Y          the finger, still down, moves to X, Y\n"
        "  up X Y            the finger leaves the screen at X, Y\n"
        "  tap @SELECTOR     a tap at the centre of the topmost node on the screen that matches:\n"
        "                    a layout member name (@_btn_play), a button handler name\n"
        "                    (@onPlayClicked) or tags:A/B/C (tagged C, parent B, grandparent A);\n"
        "                    #K after it picks the K-th match from the top (@tags:7#2).\n"
        "                    When nothing matches, the run stops with exit code 1\n"
        "  tap? @SELECTOR    the same, but nothing happens when nothing matches\n"
        "  back              the back key\n"
        "  menu              the menu key\n"
        "  text \"...\"        typed text (\\\" and \\\\ inside the quotes)\n"
        "  wait MS           MS milliseconds of wall time pass before the frame (for replies\n"
        "                    from a server); the game's clock does not move\n"
        "  dump PATH         the running scene as JSON once the frame has run\n"
        "  shot PATH         a screenshot of the frame, as a PNG\n"
        "  click X Y         the left mouse button pressed and released where the window shows\n"
        "                    that point (click @SELECTOR, click? @SELECTOR as tap)\n"
        "  wheel X Y N       the mouse wheel turned N notches over X, Y (negative: toward you)\n"
        "  key NAME          a key pressed and released: Escape, Backspace, Return, F1 or Menu\n"
        "  resize W H        the window made W x H, as a window manager may (windows only)\n"
        "Empty lines and lines starting with # are skipped. A script with a bad line is not run\n"
        "at all (exit code 2). Headless runs draw only the frames they write.\n"
        "\nIn the window the left mouse button is the finger and the wheel scrolls the list under\n"
        "it; Escape or Backspace is the back key (while a text field is typing, Backspace deletes\n"
        "and Escape puts the keyboard away), F1 the menu key.\n"
        "\nExit codes: 0 the run ended well; 1 the game failed, a file could not be written or\n"
        "a tap found nothing; 2 a bad command line or input script; 3 another copy of the game\n"
        "is playing on the same settings file; 130 or 143 SIGINT or SIGTERM ended the run after\n"
        "the frame it was in.\n";
    return text;
}

}  // namespace desktop
