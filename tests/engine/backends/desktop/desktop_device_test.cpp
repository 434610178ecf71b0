/*
 * Checks how the desktop device picks a language and which addresses it refuses to open. Locale
 * names are first reduced to a language code, then the choice between the flag and the environment
 * variables is tested with a made-up environment. The last test builds a real device from a flag
 * and reads its log to see refusals.
 */
#include "engine/desktop/desktop_device.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/headless_app.h"

using namespace engine;

namespace {

TEST(DesktopLanguage, LocaleNamesGiveTheirLanguage) {
    // The code is the leading part in lower case, without country, encoding or modifier. It may
    // have three letters, as in fil, but a single letter, digits or a non-ASCII start give an
    // empty result, as do C and POSIX.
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
    // An empty LC_ALL counts as not set and lets LC_MESSAGES decide, whereas C counts as set and
    // ends in the default, en. A flag that names no language is passed over in favour of the
    // environment.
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
        // Answers like getenv, with null for a variable that is not set. The returned text belongs
        // to the case's own map, so it stays valid during the call.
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
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help",
                            "market://details?id=x", "https://x/ y"}) {
        // Cleared on each pass, so that a line logged for an earlier address cannot satisfy the
        // check. The last address shows that an https start is not enough when a space follows.
        logs.clear();
        device.openUrl(url);
        EXPECT_TRUE(logs.contains(std::string("Device: not opening ") + url)) << url;
    }
}

}  // namespace
