/*
 * Checks how arguments and environment variables become desktop options, and which inputs are
 * refused. The tests parse through one helper that looks variables up in an in-memory map instead
 * of the real environment: a test fills the map, parses, then reads the options or the error text.
 * An empty error means the arguments were accepted. The map is static and shared, so it has to be
 * emptied between tests, and between rows where a test sets variables in a loop.
 */
#include "desktop/command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/headless_app.h"

using desktop::Options;
using desktop::parseCommandLine;

namespace {

// An environment of the test's own, so the machine's locale does not leak in.
std::map<std::string, std::string>& fakeEnvironment() {
    static std::map<std::string, std::string> variables;
    return variables;
}

// Gives null for a name that is not in the map, which keeps an unset variable apart from an empty
// one. The pointer goes stale once that entry changes or the map is cleared.
const char* readFake(const char* name) {
    auto it = fakeEnvironment().find(name);
    return it == fakeEnvironment().end() ? nullptr : it->second.c_str();
}

desktop::ParsedCommandLine parse(const std::vector<std::string>& arguments) {
    return parseCommandLine(arguments, readFake);
}

class CommandLine : public ::testing::Test {
  protected:
    // The map outlives each test, so a LANG or address set by one would otherwise reach the next
    // one run in the same process.
    void SetUp() override { fakeEnvironment().clear(); }
};

TEST_F(CommandLine, NothingGivenIsAPortraitWindowWithDefaults) {
    // The region and the encoding are cut off, so pt_BR.UTF-8 gives pt.
    fakeEnvironment()["LANG"] = "pt_BR.UTF-8";
    const auto parsed = parse({});
    ASSERT_EQ(parsed.error, "");
    const Options& o = parsed.options;
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.frameLimit().has_value());
    EXPECT_EQ(o.languageCode, "pt");
    EXPECT_NE(o.settingsPath.find("hexhop/settings.json"), std::string::npos);
    EXPECT_EQ(o.supportUrl, "");
    EXPECT_FALSE(o.seed.has_value());
}

TEST_F(CommandLine, EveryOptionIsRead) {
    // Mixes both spellings: a value as the next argument and a value after an equals sign. ES_mx
    // must come out as es, lower-cased and without its region. The seed is the largest 32-bit
    // unsigned value, one below the number the table of bad values refuses.
    const auto parsed = parse({"--size",
                               "1536x2048",
                               "--settings=/tmp/s.json",
                               "--lang",
                               "ES_mx",
                               "--support-url",
                               "https://support.example/app",
                               "--store-url",
                               "http://store.example/details?id=1",
                               "--headless",
                               "--frames",
                               "300",
                               "--seed",
                               "4294967295",
                               "--screenshot",
                               "out.png",
                               "--screenshot-frame",
                               "120",
                               "--input",
                               "play.txt"});
    ASSERT_EQ(parsed.error, "");
    const Options& o = parsed.options;
    EXPECT_EQ(o.width, 1536);
    EXPECT_EQ(o.height, 2048);
    EXPECT_EQ(o.settingsPath, "/tmp/s.json");
    EXPECT_EQ(o.languageCode, "es");
    EXPECT_EQ(o.supportUrl, "https://support.example/app");
    EXPECT_EQ(o.storeUrl, "http://store.example/details?id=1");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frameLimit(), 300);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_EQ(o.screenshotFrame, 120);
    EXPECT_EQ(o.inputPath, "play.txt");
}

TEST_F(CommandLine, AddressesComeFromTheFlagElseFromAGoodEnvironmentValue) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* environment;
        const char* address;
        bool logged;
    };
    const Case cases[] = {
        {"neither", {}, nullptr, "", false},
        {"the environment", {}, "https://env.example/p", "https://env.example/p", false},
        {"the flag wins",
         {"--X", "http://flag.example/"},
         "https://env.example/p",
         "http://flag.example/",
         false},
        {"a bad environment value", {}, "javascript:alert(1)", "", true},
    };
    struct Address {
        const char* flag;
        const char* variable;
        // A pointer to member lets the same check read supportUrl for one address and storeUrl for
        // the other.
        std::string Options::*field;
    };
    const Address addresses[] = {
        {"--support-url", "HEXHOP_SUPPORT_URL", &Options::supportUrl},
        {"--store-url", "HEXHOP_STORE_URL", &Options::storeUrl},
    };
    for (const Address& address : addresses) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(address.flag) + ": " + c.name);
            // SetUp runs once per test, not per row, so a value from the previous row would
            // otherwise still be set here.
            fakeEnvironment().clear();
            if (c.environment)
                fakeEnvironment()[address.variable] = c.environment;
            // Copied because the table is const: the --X in the flag row is replaced by the real
            // flag's name, so one row serves both options.
            std::vector<std::string> arguments = c.arguments;
            if (!arguments.empty())
                arguments[0] = address.flag;
            testing_support::LogCapture logs;
            const auto parsed = parse(arguments);
            // A bad address in the environment is logged and dropped, and parsing still succeeds;
            // a bad address in a flag is an error, as the table of bad values shows.
            ASSERT_EQ(parsed.error, "");
            EXPECT_EQ(parsed.options.*address.field, c.address);
            EXPECT_EQ(logs.contains(std::string(address.variable) + "=\"javascript:alert(1)\" is "
                                                                    "not an http"),
                      c.logged);
        }
    }
}

TEST_F(CommandLine, HeadlessRunsStopOnTheirOwnAndReachTheScreenshotFrame) {
    EXPECT_EQ(parse({"--headless"}).options.frameLimit(), Options::kDefaultHeadlessFrames);
    // The picture is taken at frame 500, so the run must last that long; the limit comes out as
    // exactly that frame.
    EXPECT_EQ(parse({"--headless", "--screenshot", "a.png", "--screenshot-frame", "500"})
                  .options.frameLimit(),
              500);
    EXPECT_EQ(parse({"--frames", "5"}).options.frameLimit(), 5);
}

TEST_F(CommandLine, BadValuesAreRefusedWithAMessageThatNamesThem) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Messages are fragments of the full error. A size can fail as text that does not parse, as a
    // side that is not positive, or as too small or too large: the long run of nines counts as
    // unparsable, while 100000 is read and then refused by range. Frames start at 1, and a
    // screenshot at frame 11 of a 10-frame run would never be taken.
    const Case cases[] = {
        {{"--size", "0x960"}, "--size: 0x960: both sides must be positive"},
        {{"--size", "-540x960"}, "--size: -540x960: both sides must be positive"},
        {{"--size", "540x-1"}, "both sides must be positive"},
        {{"--size", "8x8"}, "--size: 8x8 is too small"},
        {{"--size", "100000x960"}, "--size: 100000x960 is too large"},
        {{"--size", "99999999999999999999x960"}, "is not WIDTHxHEIGHT"},
        {{"--size", "540"}, "--size: \"540\" is not WIDTHxHEIGHT"},
        {{"--size", "540x"}, "is not WIDTHxHEIGHT"},
        {{"--size", "540x960x2"}, "is not WIDTHxHEIGHT"},
        {{"--size", "wide"}, "is not WIDTHxHEIGHT"},
        {{"--size"}, "--size needs a value (WxH)"},
        {{"--frames", "0"}, "--frames: 0 must be at least 1"},
        {{"--frames", "-3"}, "--frames: -3 must be at least 1"},
        {{"--frames", "ten"}, "--frames: \"ten\" is not a whole number"},
        {{"--frames", "1.5"}, "is not a whole number"},
        {{"--frames", "3000000000"}, "--frames: 3000000000 is too large"},
        {{"--seed", "-1"}, "--seed: \"-1\" is not a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "--seed: \"4294967296\""},
        {{"--screenshot-frame", "5"}, "--screenshot-frame needs --screenshot PATH"},
        {{"--screenshot", "a.png", "--screenshot-frame", "0"}, "must be at least 1"},
        {{"--frames", "10", "--screenshot", "a.png", "--screenshot-frame", "11"},
         "--screenshot-frame 11 comes after the last frame (--frames 10)"},
        {{"--screenshot", ""}, "--screenshot: the path is empty"},
        {{"--settings", ""}, "--settings: the path is empty"},
        {{"--lang", "english"}, "--lang: \"english\" is not a language code"},
        {{"--lang", "p1"}, "is not a language code"},
        {{"--support-url", "ftp://files.example"}, "is not an http:// or https:// address"},
        {{"--store-url", "https://"}, "--store-url: \"https://\" is not an http"},
        {{"--support-url", "http://a.example/x y"}, "is not an http:// or https:// address"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"extra"}, "unexpected argument \"extra\""},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.arguments)
            line += a + " ";
        SCOPED_TRACE(line);
        // A line accepted by mistake fails here too, since its empty error cannot contain the
        // fragment. The second parse runs only when the expectation fails, to show the real
        // message.
        EXPECT_NE(parse(c.arguments).error.find(c.message), std::string::npos)
            << parse(c.arguments).error;
    }
}

TEST_F(CommandLine, HelpNamesEveryOptionAndEveryScriptLineAndSkipsTheChecks) {
    // A screenshot frame without --screenshot is an error on its own, so the empty error here
    // shows that --help lifts that check.
    const auto parsed = parse({"--screenshot-frame", "3", "--help"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.help);
    const std::string help = desktop::helpText();
    for (const char* option :
         {"--size WxH", "--settings PATH", "--lang CODE", "--support-url URL", "--store-url URL",
          "--headless", "--frames N", "--seed N", "--screenshot PATH", "--screenshot-frame N",
          "--input FILE", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    // These are matched as plain substrings, so the quote after text is left open: only the start
    // of that form is checked.
    for (const char* linha :
         {"tap X Y", "tap @SELECTOR", "tap? @SELECTOR", "down X Y", "move X Y", "up X Y", "back",
          "menu", "text \"", "wait MS", "dump PATH", "shot PATH", "click X Y", "click @SELECTOR",
          "wheel X Y N", "key NAME", "resize W H"}) {
        EXPECT_NE(help.find(linha), std::string::npos) << linha;
    }
}

}  // namespace
