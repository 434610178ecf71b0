/*
 * Checks three functions that make text of unknown origin fit to use: cleanText drops or replaces
 * bytes, utf8Prefix shortens to a byte limit, and loggable escapes what could break up a log line.
 */
#include "engine/outside_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// U+FFFD in UTF-8: one bad byte grows to three in the result.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST(OutsideText, CleanTextKeepsUtf8AndDropsControlCharacters) {
    // Some literals are split because a hex escape swallows every hex digit after it, such as the
    // b after \xff.
    const struct {
        std::string bytes;
        bool keepLineFeeds;
        std::string clean;
    } cases[] = {
        {"plain, Ótimo €", false, "plain, Ótimo €"},
        {"a\xff"
         "b\xc3",
         false, "a" + kReplacement + "b" + kReplacement},
        // An overlong slash and a lone surrogate are not UTF-8 either: one mark a byte.
        {"\xc0\xaf\xed\xa0\x80", false,
         kReplacement + kReplacement + kReplacement + kReplacement + kReplacement},
        {"one\r\ntwo\tthree\x1b[0m\x7f", false, "onetwothree[0m"},
        {"one\r\ntwo\n", true, "one\ntwo\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(engine::cleanText(c.bytes, c.keepLineFeeds), c.clean);
    }
}

TEST(OutsideText, Utf8PrefixNeverCutsACharacterInTwo) {
    const std::string euros = "€€€";  // three bytes each
    EXPECT_EQ(engine::utf8Prefix(euros, 9), euros);
    EXPECT_EQ(engine::utf8Prefix(euros, 8), "€€");
    EXPECT_EQ(engine::utf8Prefix(euros, 6), "€€");
    EXPECT_EQ(engine::utf8Prefix(euros, 2), "");
    // Two letters and a four-byte character make 6 bytes; a limit of 5 would split the character,
    // so it goes entirely.
    EXPECT_EQ(engine::utf8Prefix("ab\xF0\x9F\x99\x82", 5), "ab");
    // Bytes that are not UTF-8 are cut where asked.
    EXPECT_EQ(engine::utf8Prefix(std::string(10, '\x80'), 6), std::string(6, '\x80'));
}

TEST(OutsideText, LoggableTextIsOneBoundedLine) {
    const struct {
        std::string text;
        std::string logged;
    } cases[] = {
        {R"({"ID": 5, "PERGUNTA": "Ótimo"})", R"({"ID": 5, "PERGUNTA": "Ótimo"})"},
        {"a\nforged line\r\t\\", "a\\nforged line\\r\\t\\\\"},
        {"\x1b[2J\x7f", "\\u001b[2J\\u007f"},
        {"\xc2\x9b"
         "31m",
         "\\u009b31m"},
        {"bad \xff\xc3 bytes", "bad \\xff\\xc3 bytes"},
        {kReplacement, kReplacement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        EXPECT_EQ(engine::loggable(c.text), c.logged);
    }
    // The limit covers the kept text alone; the note with the full length comes on top.
    EXPECT_EQ(engine::loggable(std::string(5000, 'x'), 8), "xxxxxxxx... (5000 bytes)");
}

}  // namespace
