/*
 * Captures what the engine's log calls emit and compares each line as text. A plain call comes out
 * as written, while calls with a level gain a bracketed level and a source name in front. A failed
 * check goes through the same route as an error.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_app.h"

namespace {

TEST(Log, GameLinesGoOutAsWrittenAndEngineLinesSayHowBadAndWhere) {
    testing_support::LogCapture logs;
    engine::log("---> TOCANDO: %s", "res/BGM-Crystal.mp3");
    engine::log(engine::LogLevel::Info, "Device", "opening %s", "https://example.com");
    engine::log(engine::LogLevel::Warning, "Atlas", "frame \"%s\" skipped", "A");
    engine::log(engine::LogLevel::Error, "Texture", "cannot load \"%s\"", "x.png");
    ENGINE_CHECK(1 + 1 == 3, "arithmetic");
    ASSERT_EQ(logs.lines().size(), 5u);
    EXPECT_EQ(logs.lines()[0], "---> TOCANDO: res/BGM-Crystal.mp3");
    EXPECT_EQ(logs.lines()[1], "[info] Device: opening https://example.com");
    EXPECT_EQ(logs.lines()[2], "[warning] Atlas: frame \"A\" skipped");
    EXPECT_EQ(logs.lines()[3], "[error] Texture: cannot load \"x.png\"");
    // rfind from position 0 returns 0 when the line begins with this text, so it acts as a prefix
    // test. The path after "in" depends on the build, so the next line looks just for the file
    // name.
    EXPECT_EQ(logs.lines()[4].rfind("[error] check: Assert failed: arithmetic\n  in ", 0), 0u);
    EXPECT_NE(logs.lines()[4].find("log_test.cpp"), std::string::npos);
}

}  // namespace
