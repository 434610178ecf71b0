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
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of headers plus 11025 samples of 2
    // bytes gives 22086.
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
        audio = openLoaded();
    }
    void TearDown() override {
        audio.reset();
        FileSource::instance().setRoot(previousRoot);
        HeadlessTest::TearDown();
    }

    // On the dummy driver, with the mixer's loading started and waited for.
    static std::unique_ptr<SdlAudio> openLoaded() {
        auto opened = SdlAudio::open(true);
        opened->finishPreloading();
        EXPECT_TRUE(opened->waitUntilLoaded());
        return opened;
    }

    int linesWith(const std::string& text) const {
        int count = 0;
        for (const std::string& line : logs.lines())
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    desktop_testing::TempFolder folder;
    std::string previousRoot;
    std::unique_ptr<SdlAudio> audio;
};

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
    EXPECT_EQ(linesWith("none.mp3"), 1);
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
        audio = openLoaded();
        audio->playEffect("tone.wav", true, 1, 0, 1);
        audio->pauseAllEffects();
        ASSERT_EQ(Mix_Paused(-1), 1) << "opening " << opening;
    }
}

TEST_F(SoundOnSdl, PreloadsAreReadWithTheMixerOrWhenTheSoundFirstPlays) {
    audio = SdlAudio::open(true);
    audio->preloadEffect("res/none.mp3");
    audio->preloadMusic("tone.wav");
    audio->finishPreloading();
    ASSERT_TRUE(audio->waitUntilLoaded());
    // Read on the loading thread, reported on the main one.
    stepFrames(1);
    EXPECT_EQ(linesWith("none.mp3"), 1);
    audio->finishPreloading();
    EXPECT_EQ(linesWith("none.mp3"), 1);

    audio->preloadEffect("tone.wav");
    EXPECT_NE(audio->playEffect("tone.wav", false, 1, 0, 1), 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SoundOnSdl, MusicAskedForBeforeTheMixerIsThereStartsWithIt) {
    struct Case {
        const char* name;
        bool pause;
        bool stop;
        int playing;
        int paused;
    };
    const Case cases[] = {
        {"played", false, false, 1, 0},
        {"played, then paused", true, false, 1, 1},
        {"played, then stopped", false, true, 0, 0},
    };
    // Asked before the loading starts or while it runs, with the same result.
    for (const bool loadingFirst : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (loadingFirst ? ", loading" : ""));
            audio.reset();
            audio = SdlAudio::open(true);
            if (loadingFirst)
                audio->finishPreloading();
            audio->playMusic("tone.wav", true);
            if (c.pause)
                audio->pauseMusic();
            if (c.stop)
                audio->stopMusic();
            EXPECT_EQ(audio->isMusicPlaying(), c.playing == 1 && c.paused == 0);
            if (!loadingFirst) {
                // Effects wait for nobody: they play nothing until the mixer is there.
                EXPECT_NE(audio->playEffect("tone.wav", false, 1, 0, 1), 0);
                audio->finishPreloading();
            }
            ASSERT_TRUE(audio->waitUntilLoaded());
            EXPECT_EQ(Mix_PlayingMusic(), c.playing);
            // The mixer keeps its pause across openings: it says something only of music
            // playing.
            if (c.playing) {
                EXPECT_EQ(Mix_PausedMusic(), c.paused);
            }
            EXPECT_EQ(Mix_Playing(-1), 0);
        }
    }
}

TEST_F(SoundOnSdl, WithoutTheMixerTheGamePlaysSilentlyAndSaysWhyOnce) {
    const std::pair<const char*, const char*> libraries[] = {
        {"libhexhop-missing.so.0", "no sound mixer (libhexhop-missing.so.0: cannot open"},
        // SDL itself opens, but is not the mixer.
        {"libSDL2-2.0.so.0", "no sound mixer (libSDL2-2.0.so.0 has no Mix_Init)"},
    };
    for (const auto& [library, reason] : libraries) {
        SCOPED_TRACE(library);
        audio.reset();
        logs.clear();
        audio = SdlAudio::open(true, library);
        audio->preloadEffect("tone.wav");
        audio->playMusic("tone.wav", true);
        audio->finishPreloading();
        EXPECT_FALSE(audio->waitUntilLoaded());
        stepFrames(1);
        EXPECT_EQ(linesWith(reason), 1);
        EXPECT_EQ(linesWith("the game plays silently"), 1);

        EXPECT_NE(audio->playEffect("tone.wav", false, 1, 0, 1), 0);
        audio->pauseAllEffects();
        audio->resumeAllEffects();
        audio->stopAllEffects();
        audio->playMusic("tone.wav", false);
        audio->pauseMusic();
        audio->resumeMusic();
        EXPECT_FALSE(audio->isMusicPlaying());
        audio->finishPreloading();
    }
}

}  // namespace
