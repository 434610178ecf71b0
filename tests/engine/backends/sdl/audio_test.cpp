#include "engine/sdl/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/file_source.h"
#include "support/headless_app.h"
#include "support/render_fixture.h"

using namespace engine;

namespace {

// Half a second of a quiet tone as a 16-bit mono WAV file.
void writeTone(const std::string& path) {
    constexpr int kRate = 22050;
    constexpr int kSamples = kRate / 2;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + kSamples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(kSamples * 2);
    for (int i = 0; i < kSamples; ++i)
        u16(static_cast<uint16_t>(
            static_cast<int16_t>(1000.0 * std::sin(i * 2.0 * 3.14159265 * 440.0 / kRate))));
}

class SoundOnSdl : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        previousRoot = FileSource::instance().getRoot();
        FileSource::instance().setRoot(folder.path().string());
        writeTone(folder.file("tone.wav"));
        audio = SdlAudio::open(true);
    }
    void TearDown() override {
        audio.reset();
        FileSource::instance().setRoot(previousRoot);
        HeadlessTest::TearDown();
    }

    desktop_testing::TempFolder folder;
    std::string previousRoot;
    std::unique_ptr<Audio> audio;
};

TEST_F(SoundOnSdl, OpensOnTheDummyDriverWithoutASoundCard) {
    EXPECT_NE(dynamic_cast<SdlAudio*>(audio.get()), nullptr);
}

TEST_F(SoundOnSdl, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic("tone.wav", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(SoundOnSdl, AMissingSoundIsReportedOnceAndPlaysNothing) {
    const int first = audio->playEffect("res/none.mp3", false, 1, 0, 1);
    const int second = audio->playEffect("res/none.mp3", false, 1, 0, 1);
    audio->playMusic("res/none.mp3", true);
    EXPECT_NE(first, 0);
    EXPECT_NE(second, first);
    EXPECT_FALSE(audio->isMusicPlaying());
    int reports = 0;
    for (const std::string& line : logs.lines())
        reports += line.find("none.mp3") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1);
    // A sound that exists still plays, paused and resumed with the rest.
    EXPECT_NE(audio->playEffect("tone.wav", true, 1, -0.5f, 0.5f), 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundOnSdl, EffectsPausedInSdlsFirstMillisecondStayPaused) {
    // Each opening after SDL has quit starts its clock again, so the pause comes straight after
    // the clock's start, as when the game goes to the background at once.
    for (int opening = 0; opening < 5; ++opening) {
        audio.reset();
        SDL_Quit();
        audio = SdlAudio::open(true);
        audio->playEffect("tone.wav", true, 1, 0, 1);
        audio->pauseAllEffects();
        ASSERT_EQ(Mix_Paused(-1), 1) << "opening " << opening;
    }
}

TEST_F(SoundOnSdl, PreloadsAreReadWhenStartUpIsDoneOrWhenTheSoundFirstPlays) {
    const auto reports = [&] {
        int count = 0;
        for (const std::string& line : logs.lines())
            count += line.find("none.mp3") != std::string::npos ? 1 : 0;
        return count;
    };
    audio->preloadEffect("res/none.mp3");
    audio->preloadMusic("tone.wav");
    EXPECT_EQ(reports(), 0);
    audio->finishPreloading();
    EXPECT_EQ(reports(), 1);
    audio->finishPreloading();
    EXPECT_EQ(reports(), 1);

    audio->preloadEffect("tone.wav");
    EXPECT_NE(audio->playEffect("tone.wav", false, 1, 0, 1), 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

}  // namespace
