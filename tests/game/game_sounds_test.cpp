/*
 * Checks the shipped MP3 files without decoding them, and compares the list here with what the
 * sound engine preloads. Playing time comes from walking the frame headers: frameAt measures one
 * frame, playingSeconds chains the frames to the end of the data, and expectPlayableMp3 holds the
 * result against the limits in kSounds. Separate tests cap the total size of the set and match the
 * list against the recorded preload calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SoundEngine.h"
#include "engine/audio.h"
#include "support/headless_app.h"

namespace fs = std::filesystem;

namespace {

fs::path assetRoot() {
    const char* root = std::getenv("HEXHOP_ASSETS");
    return root ? root : "assets";
}

// A file that cannot be opened gives an empty vector, which the caller's size check catches.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Frame {
    std::size_t bytes;
    int samples;
    int rate;
};

// The MPEG Layer III frame whose header starts at `at`, if one does.
std::optional<Frame> frameAt(const std::vector<std::uint8_t>& data, std::size_t at) {
    // A header takes four bytes and starts with eleven set bits: the whole first byte and the top
    // three bits of the second.
    if (at + 4 > data.size() || data[at] != 0xFF || (data[at + 1] & 0xE0) != 0xE0) {
        return std::nullopt;
    }
    const int version = (data[at + 1] >> 3) & 3;  // 3 = MPEG-1, 2 = MPEG-2, 0 = MPEG-2.5
    const int layer = (data[at + 1] >> 1) & 3;    // 1 = Layer III
    const int bitrateIndex = data[at + 2] >> 4;
    const int rateIndex = (data[at + 2] >> 2) & 3;
    const int padding = (data[at + 2] >> 1) & 1;
    // Turns down the reserved version, the other layers, bitrate index 0 (free format, which gives
    // no length), the invalid index 15 and the reserved sample rate.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return std::nullopt;
    }
    static const int kKbpsMpeg1[] = {0,   32,  40,  48,  56,  64,  80, 96,
                                     112, 128, 160, 192, 224, 256, 320};
    static const int kKbpsMpeg2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int kRatesMpeg1[] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int kbps = mpeg1 ? kKbpsMpeg1[bitrateIndex] : kKbpsMpeg2[bitrateIndex];
    // MPEG-2 runs at half the MPEG-1 rates and MPEG-2.5 at a quarter, so 44100 becomes 22050 or
    // 11025.
    const int rate = kRatesMpeg1[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    // Samples per frame divided by eight bits: 1152 / 8 = 144 and 576 / 8 = 72. At 128 kbit/s and
    // 44100 Hz a frame is 144 * 128000 / 44100 = 417 bytes, or 418 with padding.
    const int slot = mpeg1 ? 144 : 72;
    return Frame{static_cast<std::size_t>(slot * kbps * 1000 / rate + padding), mpeg1 ? 1152 : 576,
                 rate};
}

// Seconds of sound in a file of Layer III frames (after an optional ID3v2 tag), counted by
// walking the frames to the end; nullopt when they do not chain cleanly to the end.
std::optional<double> playingSeconds(const std::vector<std::uint8_t>& data) {
    std::size_t at = 0;
    if (data.size() >= 10 && data[0] == 'I' && data[1] == 'D' && data[2] == '3') {
        // The tag size is stored in four bytes of seven bits each and leaves out the ten-byte tag
        // header. Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the first frame starts at 267.
        at = 10 + (std::size_t{data[6]} << 21 | std::size_t{data[7]} << 14 |
                   std::size_t{data[8]} << 7 | std::size_t{data[9]});
    }
    long samples = 0;
    int rate = 0;
    bool first = true;
    while (at < data.size()) {
        if (data.size() - at == 128 && data[at] == 'T' && data[at + 1] == 'A' &&
            data[at + 2] == 'G') {
            break;  // ID3v1 tag at the end
        }
        const auto frame = frameAt(data, at);
        // A change of sample rate also counts as a broken chain, since the total is divided by a
        // single rate at the end.
        if (!frame || (rate != 0 && frame->rate != rate)) {
            return std::nullopt;
        }
        // The encoder's first frame may be a silent header describing the stream.
        const std::size_t look = std::min({frame->bytes, data.size() - at, std::size_t{64}});
        const std::string head(data.begin() + at, data.begin() + at + look);
        const bool header = first && (head.find("Info") != std::string::npos ||
                                      head.find("Xing") != std::string::npos);
        // The describing frame holds no sound, so its samples are left out, but its length still
        // moves the walk forward.
        if (!header) {
            samples += frame->samples;
        }
        rate = frame->rate;
        first = false;
        at += frame->bytes;
    }
    // A last frame that is cut short carries the position past the end. The unsigned subtraction
    // then wraps to a huge number, which is not 128, and the file is refused.
    if (at != data.size() && data.size() - at != 128) {
        return std::nullopt;
    }
    // No frame was read, as with empty data or nothing but a tag; this also keeps the division
    // below from dividing by zero.
    if (rate == 0) {
        return std::nullopt;
    }
    return static_cast<double>(samples) / rate;
}

struct Sound {
    const char* path;
    // The lower limit is exclusive and the upper one inclusive, so 0.0 still demands that an
    // effect has some sound.
    double shortest;  // seconds
    double longest;
};

constexpr double kLoopShortest = 20.0;
constexpr double kLoopLongest = 40.0;
constexpr double kEffectLongest = 1.5;
constexpr std::uintmax_t kSetBudget = 3'000'000;  // bytes for every sound together

const Sound kSounds[] = {
    {"res/BGM-Alternate.mp3", kLoopShortest, kLoopLongest},
    {"res/BGM-Crystal.mp3", kLoopShortest, kLoopLongest},
    {"res/BGM-Greedy.mp3", kLoopShortest, kLoopLongest},
    {"res/BGM-Take-You-Home-Tonight.mp3", kLoopShortest, kLoopLongest},
    {"res/BGM-Weekend-In-The-City.mp3", kLoopShortest, kLoopLongest},
    {"res/BMG-Crimson-Fly.mp3", kLoopShortest, kLoopLongest},
    {"res/Som-Intro.mp3", 0.0, kEffectLongest},
    {"res/Som-Heim.mp3", 0.0, kEffectLongest},
    {"res/Som-Areia.mp3", 0.0, kEffectLongest},
    {"res/Som-Lava.mp3", 0.0, kEffectLongest},
    {"res/Som-Grama.mp3", 0.0, kEffectLongest},
    {"res/Som-M-Caindo.mp3", 0.0, kEffectLongest},
    {"res/Som-M-Gritando.mp3", 0.0, kEffectLongest},
    {"res/Som-F-Caindo.mp3", 0.0, kEffectLongest},
    {"res/Som-F-Gritando.mp3", 0.0, kEffectLongest},
    {"res/Som-Estrela.mp3", 0.0, kEffectLongest},
};

// A fatal check here leaves only this function, so the calling loop still goes on to the remaining
// sounds.
void expectPlayableMp3(const Sound& sound) {
    const fs::path path = assetRoot() / sound.path;
    ASSERT_TRUE(fs::is_regular_file(path));
    const auto data = readBytes(path);
    ASSERT_GE(data.size(), 4u);
    const bool id3 = data[0] == 'I' && data[1] == 'D' && data[2] == '3';
    const bool sync = data[0] == 0xFF && (data[1] & 0xE0) == 0xE0;
    EXPECT_TRUE(id3 || sync);
    const auto seconds = playingSeconds(data);
    ASSERT_TRUE(seconds.has_value());
    EXPECT_GT(*seconds, sound.shortest);
    EXPECT_LE(*seconds, sound.longest);
}

}  // namespace

TEST(GameSounds, EveryFileIsAnMp3OfItsLength) {
    for (const Sound& sound : kSounds) {
        SCOPED_TRACE(sound.path);
        expectPlayableMp3(sound);
    }
}

TEST(GameSounds, TheWholeSetFitsTheBudget) {
    std::uintmax_t total = 0;
    // Goes through the folder instead of kSounds, so an MP3 that is on disk but not in the list
    // still counts towards the budget.
    for (const auto& entry : fs::directory_iterator(assetRoot() / "res")) {
        if (entry.is_regular_file() && entry.path().extension() == ".mp3") {
            total += entry.file_size();
        }
    }
    EXPECT_GT(total, 0u);
    EXPECT_LT(total, kSetBudget);
}

class GameSoundsPreloaded : public testing_support::HeadlessTest {};

TEST_F(GameSoundsPreloaded, TheGamePreloadsExactlyTheseFiles) {
    // The recorder goes in before the sound engine is first asked for, so that the preload calls
    // are captured.
    const engine::RecordingAudio* audio = recordAudio();
    SoundEngine::getInstance();

    std::set<std::string> known;
    for (const Sound& sound : kSounds) {
        known.insert(sound.path);
    }
    std::set<std::string> preloaded;
    for (const std::string& call : audio->calls()) {
        // Calls read "preloadEffect(res/x.mp3)" or "preloadMusic(res/x.mp3)".
        const auto open = call.find('(');
        ASSERT_NE(open, std::string::npos) << call;
        // Two characters are taken off for the parentheses. In "preloadEffect(res/x.mp3)" the
        // opening one is at 13 and the length is 24, which leaves the nine characters of the path.
        preloaded.insert(call.substr(open + 1, call.size() - open - 2));
    }
    // Comparing sets catches a difference in either direction, while order and repeated preloads
    // do not matter.
    EXPECT_EQ(preloaded, known);
}
