/*
 * Checks that the timeline cache reads a file once, hands out the same asset until the director is
 * reset, and remembers no failed load. The tests rewrite one file in a temporary asset folder and
 * tell the readings apart by their frame rate.
 */
#include "engine/timeline_cache.h"

#include <cstdio>
#include <string>

#include "support/headless_app.h"
#include "support/temp_assets.h"

namespace {

using engine::TimelineCache;

constexpr const char* kPath = "res/walk.gaf";

// A timeline of one frame; `fps` tells one reading of the file from another.
std::string timeline(int fps) {
    return R"({"format": "timeline", "version": 1, "size": [10, 10], "fps": )" +
           std::to_string(fps) + R"(,
        "atlas": {"image": "walk.png", "regions": [{"name": "a", "rect": [0, 0, 4, 4]}]},
        "parts": [{"id": 1, "name": "P", "region": "a"}],
        "frames": [{"states": [{"part": 1, "transform": [1, 0, 0, 1, 0, 0]}]}]})";
}

class TimelineCacheTest : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The atlas names this image, and its 4 by 4 size just holds the region "a".
        assets.writePngHeader("res/walk.png", 4, 4);
    }
    testing_support::TempAssets assets;
};

TEST_F(TimelineCacheTest, AFileIsReadOnceAndSharedUntilTheReset) {
    assets.write(kPath, timeline(12));
    engine::TimelineAsset* first = TimelineCache::instance().load(kPath);
    ASSERT_NE(first, nullptr);
    assets.write(kPath, timeline(24));
    stepFrames(1);
    EXPECT_EQ(TimelineCache::instance().load(kPath), first) << "the file is not read again";
    EXPECT_EQ(first->getFramesPerSecond(), 12u);

    // The reset empties the cache, so the next load reads the file written second, with 24 frames
    // per second.
    director().reset();
    engine::TimelineAsset* fresh = TimelineCache::instance().load(kPath);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getFramesPerSecond(), 24u);
}

TEST_F(TimelineCacheTest, AFileThatCannotBeReadIsTriedAgainNextTime) {
    // The first case writes no file at all, so the load meets a missing path; the second is JSON
    // that breaks off.
    for (const char* broken : {"", "{\"format\": "}) {
        SCOPED_TRACE(broken);
        // Forgets the timeline the previous pass loaded, which would otherwise be returned without
        // a look at the file.
        director().reset();
        if (*broken)
            assets.write(kPath, broken);
        logs.clear();
        EXPECT_EQ(TimelineCache::instance().load(kPath), nullptr);
        EXPECT_TRUE(logs.contains(kPath));
        // A failure kept as an entry would stop the mended file from loading.
        EXPECT_EQ(TimelineCache::instance().size(), 0u);

        assets.write(kPath, timeline(12));
        engine::TimelineAsset* mended = TimelineCache::instance().load(kPath);
        ASSERT_NE(mended, nullptr);
        EXPECT_EQ(TimelineCache::instance().load(kPath), mended);
        std::remove((assets.root() + "/" + kPath).c_str());
    }
}

}  // namespace
