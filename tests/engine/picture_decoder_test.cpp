/*
 * Runs one set of tests against both the synchronous and the threaded PictureDecoder, then three
 * more on timing that concern the threaded one alone. FakeFiles replaces real decoding: it counts
 * the calls and can hold the path "slow" until a test releases it, so the tests fix the moment a
 * decode is under way without sleeping. Pictures asked for with request come back in order through
 * takeReady, while take fetches a given one at once.
 */
#include "engine/picture_decoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

using namespace engine;

namespace {

// Decodes a path into a picture as wide as the path is long; "bad" fails, and "slow" holds
// its decode until the test lets it go.
class FakeFiles {
  public:
    // The function keeps a pointer to this object, so FakeFiles has to outlive the decoder that
    // uses it.
    DecodePictureFile decoder() {
        return [this](const std::string& path) { return decode(path); };
    }
    // Waits until the slow decode has started.
    void waitForSlow() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _slowStarted; });
    }
    void letSlowGo() {
        {
            // The flag changes under the lock, so a decode about to wait cannot miss the
            // notification. It is never set back: a later "slow" would pass straight through.
            const std::lock_guard lock(_mutex);
            _slowHeld = false;
        }
        _changed.notify_all();
    }
    int decodes() const { return _decodes; }

  private:
    DecodedPng decode(const std::string& path) {
        // Counted before anything can fail or block, so "bad" counts too. The counter is atomic
        // because the worker and a taker may decode at the same time.
        ++_decodes;
        DecodedPng picture;
        if (path == "bad") {
            picture.problem = "not a PNG";
            return picture;
        }
        if (path == "slow") {
            std::unique_lock lock(_mutex);
            _slowStarted = true;
            // Both directions share one condition variable: this wakes waitForSlow, and letSlowGo
            // wakes the wait below.
            _changed.notify_all();
            _changed.wait(lock, [this] { return !_slowHeld; });
        }
        picture.width = static_cast<int>(path.size());
        picture.height = 1;
        // Four bytes a pixel: "a.png" gives a 5 x 1 picture of 20 bytes.
        picture.pixels.assign(path.size() * 4, 255);
        picture.opaque = true;
        return picture;
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    bool _slowStarted = false;
    bool _slowHeld = true;
    std::atomic<int> _decodes{0};
};

// The next ready picture, waiting for the worker as long as it takes.
DecodedPicture nextReady(PictureDecoder& decoder) {
    // Loops until a picture comes, so call it only while one is still due.
    while (true) {
        if (std::optional<DecodedPicture> picture = decoder.takeReady())
            return std::move(*picture);
        std::this_thread::yield();
    }
}

using MakeDecoder = std::unique_ptr<PictureDecoder> (*)(DecodePictureFile);

class PictureDecoderContract : public ::testing::TestWithParam<MakeDecoder> {
  protected:
    // Declared before the decoder and so destroyed after it: a worker still running at the end
    // finds its files alive.
    FakeFiles files;
    std::unique_ptr<PictureDecoder> decoder = GetParam()(files.decoder());
};

}  // namespace

TEST_P(PictureDecoderContract, ReadyPicturesComeInTheOrderAskedForEachDecodedOnce) {
    // "a.png" is asked for twice but decoded and delivered once, hence four decodes for five
    // requests. The failed picture keeps its place in the order.
    for (const char* path : {"a.png", "bb.png", "a.png", "bad", "ccc.png"})
        decoder->request(path);
    const DecodedPicture a = nextReady(*decoder);
    const DecodedPicture b = nextReady(*decoder);
    const DecodedPicture bad = nextReady(*decoder);
    const DecodedPicture c = nextReady(*decoder);
    EXPECT_EQ(a.path, "a.png");
    EXPECT_EQ(a.png.width, 5);
    EXPECT_EQ(a.png.pixels.size(), 20u);
    EXPECT_EQ(b.path, "bb.png");
    EXPECT_EQ(bad.path, "bad");
    EXPECT_FALSE(bad.png);
    EXPECT_EQ(bad.png.problem, "not a PNG");
    EXPECT_EQ(c.path, "ccc.png");
    EXPECT_EQ(files.decodes(), 4);
    EXPECT_FALSE(decoder->takeReady());
}

TEST_P(PictureDecoderContract, TakingAPictureGivesItOnceAskedForOrNot) {
    // Never requested, so take decodes it itself; the path's nine letters give the width.
    EXPECT_EQ(decoder->take("never.png").png.width, 9);
    decoder->request("first.png");
    decoder->request("second.png");
    const DecodedPicture second = decoder->take("second.png");
    EXPECT_EQ(second.path, "second.png");
    EXPECT_EQ(second.png.width, 10);
    // Taking the second picture first does not disturb the one still waiting.
    EXPECT_EQ(nextReady(*decoder).path, "first.png");
    EXPECT_FALSE(decoder->takeReady()) << "a picture taken is not handed out again";
    EXPECT_EQ(files.decodes(), 3);
}

INSTANTIATE_TEST_SUITE_P(PictureDecoder, PictureDecoderContract,
                         ::testing::Values(
                             [](DecodePictureFile decode) -> std::unique_ptr<PictureDecoder> {
                                 return std::make_unique<SynchronousPictureDecoder>(
                                     std::move(decode));
                             },
                             [](DecodePictureFile decode) -> std::unique_ptr<PictureDecoder> {
                                 return std::make_unique<ThreadedPictureDecoder>(std::move(decode));
                             }),
                         [](const ::testing::TestParamInfo<MakeDecoder>& kind) {
                             return kind.index == 0 ? std::string("Synchronous")
                                                    : std::string("Threaded");
                         });

TEST(PictureDecoder, TakingThePictureInHandWaitsForItsDecode) {
    FakeFiles files;
    ThreadedPictureDecoder decoder(files.decoder());
    decoder.request("slow");
    files.waitForSlow();
    // The release needs its own thread, because take blocks this one until the decode is done.
    std::thread release([&files] { files.letSlowGo(); });
    const DecodedPicture slow = decoder.take("slow");
    release.join();
    EXPECT_EQ(slow.path, "slow");
    EXPECT_EQ(slow.png.width, 4);
    EXPECT_EQ(files.decodes(), 1) << "the worker's decode is waited for, not done again";
}

// If take waited for the queue here, the test would hang, since the release comes after it.
TEST(PictureDecoder, APictureNotStartedIsDecodedByItsTakerNotWaitedFor) {
    FakeFiles files;
    ThreadedPictureDecoder decoder(files.decoder());
    decoder.request("slow");
    decoder.request("next.png");
    files.waitForSlow();
    // The worker is held: only a decode on this thread can return.
    EXPECT_EQ(decoder.take("next.png").path, "next.png");
    files.letSlowGo();
    EXPECT_EQ(nextReady(decoder).path, "slow");
    EXPECT_FALSE(decoder.takeReady());
    EXPECT_EQ(files.decodes(), 2);
}

TEST(PictureDecoder, GoingAwayWithADecodeInHandAndMoreAskedForEndsCleanly) {
    FakeFiles files;
    auto decoder = std::make_unique<ThreadedPictureDecoder>(files.decoder());
    decoder->request("slow");
    for (int i = 0; i < 20; ++i)
        decoder->request("queued-" + std::to_string(i) + ".png");
    files.waitForSlow();
    // Destruction runs on its own thread because it may have to wait for the held decode, which
    // this thread then releases.
    std::thread end([&decoder] { decoder.reset(); });
    files.letSlowGo();
    end.join();
    // Read after the join, when the decoder is gone. How many queued pictures were still decoded
    // depends on timing: at least the slow one, at most all 21.
    const int decodes = files.decodes();
    EXPECT_GE(decodes, 1);
    EXPECT_LE(decodes, 21);
}
