/*
 * Checks the form of log lines and that lines from several threads do not mix, by holding a
 * LogCapture while engine::log and ENGINE_CHECK are called and then comparing what it caught.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/headless_app.h"

namespace {

TEST(Log, GameLinesGoOutAsWrittenAndEngineLinesSayHowBadAndWhere) {
    testing_support::LogCapture logs;
    engine::log("---> TOCANDO: %s", "res/BGM-Crystal.mp3");
    engine::log(engine::LogLevel::Info, "Device", "opening %s", "https://example.com");
    engine::log(engine::LogLevel::Warning, "Atlas", "frame \"%s\" skipped", "A");
    engine::log(engine::LogLevel::Error, "Texture", "cannot load \"%s\"", "x.png");
    // The failed check is logged and the test carries on, which makes it the fifth line.
    ENGINE_CHECK(1 + 1 == 3, "arithmetic");
    ASSERT_EQ(logs.lines().size(), 5u);
    EXPECT_EQ(logs.lines()[0], "---> TOCANDO: res/BGM-Crystal.mp3");
    EXPECT_EQ(logs.lines()[1], "[info] Device: opening https://example.com");
    EXPECT_EQ(logs.lines()[2], "[warning] Atlas: frame \"A\" skipped");
    EXPECT_EQ(logs.lines()[3], "[error] Texture: cannot load \"x.png\"");
    // A result of 0 from rfind started at 0 means "begins with"; the rest of the line depends on
    // where the source was built.
    EXPECT_EQ(logs.lines()[4].rfind("[error] check: Assert failed: arithmetic\n  in ", 0), 0u);
    EXPECT_NE(logs.lines()[4].find("log_test.cpp"), std::string::npos);
}

TEST(Log, LinesLoggedFromSeveralThreadsAtOnceEachArriveWhole) {
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 200;
    testing_support::LogCapture logs;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i)
                engine::log(engine::LogLevel::Info, "Worker", "thread %d line %d", t, i);
        });
    for (std::thread& thread : threads)
        thread.join();
    // Counted after all threads have joined, so nothing is still being written: 4 x 200 makes 800
    // lines.
    ASSERT_EQ(logs.lines().size(), static_cast<size_t>(kThreads * kLinesEach));
    for (int t = 0; t < kThreads; ++t)
        EXPECT_TRUE(logs.contains("[info] Worker: thread " + std::to_string(t) + " line " +
                                  std::to_string(kLinesEach - 1)));
}

}  // namespace
