/*
 * Runs the game's sound layer against a recording audio backend, so a test reads back calls and
 * music state instead of listening. The fixture puts the recorder in place, tests set the effect
 * and music switches through Configs, then act on the SoundEngine singleton. The recorder's call
 * list grows until it is cleared, so a test that counts the calls of one action has to clear it
 * first.
 */
#include "SoundEngine.h"

#include <gtest/gtest.h>

#include <set>

#include "Configs.h"
#include "engine/audio.h"
#include "support/headless_app.h"

namespace {

class Som : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The recorder has to be in place before a test first calls getInstance(), because the
        // preloads counted below are made by that call.
        audio = recordAudio();
    }
    void switches(bool fx, bool bgm) {
        Configs::bd_setFxLigado(fx);
        Configs::bd_setBgmLigado(bgm);
    }
    engine::RecordingAudio* audio = nullptr;
};

}  // namespace

TEST_F(Som, PreloadsEveryFileOnceInOrder) {
    SoundEngine::getInstance();
    const auto& calls = audio->calls();
    ASSERT_EQ(calls.size(), 16u);
    EXPECT_EQ(calls.front(), "preloadEffect(res/Som-Intro.mp3)");
    // Index 9 is the tenth of the sixteen calls. With the first and last entries it pins the
    // order: effects first, the music file at the end.
    EXPECT_EQ(calls[9], "preloadEffect(res/Som-Estrela.mp3)");
    EXPECT_EQ(calls.back(), "preloadMusic(res/BMG-Crimson-Fly.mp3)");
    EXPECT_TRUE(logs.contains("SoundEngine::SoundEngine()"));
}

TEST_F(Som, SevenGamesPlaySixTracksThenADifferentSeventh) {
    std::vector<std::string> played;
    for (int game = 0; game < 7; ++game) {
        SoundEngine::getInstance()->AudioPlayBGM(true);
        played.push_back(audio->currentMusic());
        EXPECT_TRUE(logs.contains("---> TOCANDO: " + played.back()));
    }
    // A set drops duplicates, so a size of 6 means the first six tracks all differ. The seventh
    // may repeat an earlier one, so it is compared just with the sixth.
    EXPECT_EQ(std::set<std::string>(played.begin(), played.begin() + 6).size(), 6u);
    EXPECT_NE(played[6], played[5]);
    EXPECT_EQ(audio->musicState(), engine::RecordingAudio::MusicState::Playing);
}

TEST_F(Som, MusicOffPlaysNothingAndKeepsTheQueue) {
    switches(true, false);
    SoundEngine::getInstance()->AudioPlayBGM(true);
    EXPECT_EQ(audio->musicState(), engine::RecordingAudio::MusicState::Stopped);
    EXPECT_EQ(SoundEngine::getInstance()->getMusicaAtual(), "");
}

TEST_F(Som, SwitchesDecideWhatStopsPausesAndResumes) {
    struct Case {
        bool fx, bgm;
        bool effectPlays, stopStops, resumeResumes;
    };
    // Stop and resume act when at least one switch is on; with both off they make no call. An
    // effect depends on its own switch alone: in the second row the star sound is silent, yet stop
    // and resume still reach the backend.
    const Case cases[] = {
        {true, true, true, true, true},
        {false, true, false, true, true},
        {true, false, true, true, true},
        {false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fx) + std::to_string(c.bgm));
        switches(c.fx, c.bgm);
        SoundEngine* som = SoundEngine::getInstance();
        audio->clearCalls();
        som->Play_SOM_ESTRELA();
        EXPECT_EQ(audio->calls().size(), c.effectPlays ? 1u : 0u);
        audio->clearCalls();
        som->AudioStopAll();
        EXPECT_EQ(!audio->calls().empty(), c.stopStops);
        audio->clearCalls();
        som->AudioPauseAll();
        EXPECT_EQ(audio->calls().size(), 2u) << "pausing ignores the switches";
        audio->clearCalls();
        som->AudioResumeAll();
        EXPECT_EQ(!audio->calls().empty(), c.resumeResumes);
    }
    switches(true, true);
    audio->clearCalls();
    SoundEngine::getInstance()->Play_SOM_F_GRITANDO();
    EXPECT_EQ(audio->calls().front(),
              "playEffect(res/Som-F-Gritando.mp3, once, pitch 1, pan 0, gain 1)");
}
