/*
 * Checks how the desktop device chooses its language and which addresses it hands to the system's
 * opener. The language tests feed locale names and made-up environments to plain functions, so the
 * machine's own settings play no part. The opener tests read the device's log, and the last one
 * puts a script named xdg-open first on PATH to see what really arrives. That test changes PATH
 * and DISPLAY for the whole process and puts them back at its end.
 */
#include "engine/desktop/desktop_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "support/headless_app.h"

using namespace engine;

namespace {

// The language is the part before the territory, encoding or modifier, in lower case. Names that
// give none yield an empty string: C and POSIX, a single letter, digits, or bytes outside ASCII.
TEST(DesktopLanguage, LocaleNamesGiveTheirLanguage) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"pt_BR.UTF-8", "pt"},
        {"es_ES", "es"},
        {"de_DE@euro", "de"},
        {"en", "en"},
        {"PT", "pt"},
        {"pt-BR", "pt"},
        {"fil_PH.UTF-8", "fil"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
        {"1_2", ""},
        {"p", ""},
        {"\xc3\xa9s", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(languageOfLocale(c.locale), c.language) << c.locale;
}

TEST(DesktopLanguage, TheFlagThenLcAllThenLcMessagesThenLangDecide) {
    using Environment = std::map<std::string, std::string>;
    const struct {
        const char* flag;
        Environment environment;
        const char* code;
    } cases[] = {
        {"pt", {{"LC_ALL", "es_ES.UTF-8"}}, "pt"},
        {"", {{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "es"},
        {"", {{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "de"},
        {"", {{"LANG", "pt_BR.UTF-8"}}, "pt"},
        // The first variable set decides even when it names no language.
        {"", {{"LC_ALL", "C"}, {"LANG", "pt_BR.UTF-8"}}, "en"},
        {"", {{"LANG", "POSIX"}}, "en"},
        {"", {}, "en"},
        {"??", {{"LANG", "es_MX"}}, "es"},
    };
    for (const auto& c : cases) {
        // Answers like getenv, with null for a missing name. The returned text belongs to the
        // case's map, which outlives the call.
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(chooseLanguageCode(c.flag, lookup), c.code) << c.flag;
    }
}

class DesktopDeviceTest : public testing_support::HeadlessTest {};

TEST_F(DesktopDeviceTest, OnlyWebAddressesAreOpened) {
    DesktopDevice device("pt_BR");
    EXPECT_EQ(device.languageCode(), "pt");
    EXPECT_EQ(languageNumberForCode(device.languageCode()), 11);
    // Other schemes, something a command would take for an option, and a web address with a space
    // in it: each must be refused and logged.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help",
                            "market://details?id=x", "https://x/ y"}) {
        logs.clear();
        device.openUrl(url);
        EXPECT_TRUE(logs.contains(std::string("Device: not opening ") + url)) << url;
    }
}

TEST_F(DesktopDeviceTest, AWebAddressGoesToTheDesktopsOpenerAsOneArgument) {
    // A stand-in opener first on the path writes down the arguments it was given, one a line.
    const auto folder =
        std::filesystem::temp_directory_path() / ("hexhop-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto record = folder / "arguments.txt";
    const auto opener = folder / "xdg-open";
    // The script writes under another name and then renames, so once the record exists it is
    // complete and the wait below cannot read half of it.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << record.string()
                          << ".part' && mv '" << record.string() << ".part' '" << record.string()
                          << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // Copied into a string, since setenv may invalidate the pointer getenv returned.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    const char* display = std::getenv("DISPLAY");
    const std::string shownOn = display ? display : "";
    setenv("PATH", (folder.string() + ":" + path).c_str(), 1);
    setenv("DISPLAY", ":99", 1);

    // Shell words in the address arrive as they are: no shell ever reads it.
    const std::string url = "https://example.com/store?id=x&y=$(true);z";
    {
        DesktopDevice device;
        device.openUrl(url);
        EXPECT_TRUE(logs.contains("Device: opening " + url));
        // The opener is a separate process, so its record is awaited for up to 500 times 10 ms,
        // five seconds. If it never comes, the text read below is empty and the comparison fails.
        for (int wait = 0; wait < 500 && !std::filesystem::exists(record); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::stringstream arguments;
    arguments << std::ifstream(record).rdbuf();
    // The script prints one line per argument, so a single line equal to the address proves it was
    // neither split nor expanded.
    EXPECT_EQ(arguments.str(), url + "\n");
    setenv("PATH", path.c_str(), 1);
    if (shownOn.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", shownOn.c_str(), 1);
    std::filesystem::remove_all(folder);
}

}  // namespace
