/*
 * Checks the audio service that plays nothing but writes down each command as a line of text and
 * keeps track of the music and effect state. The first test sends it a series of commands,
 * compares the state after each music step, and at the end compares the whole list of lines in
 * order. The second shows that this recorder is what the services hand out until another audio
 * object is installed.
 */
#include "engine/audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services.h"

namespace {

using engine::RecordingAudio;
using State = engine::RecordingAudio::MusicState;
using ::testing::ElementsAre;

TEST(RecordingAudio, KeepsTheCallsAndFollowsTheMusic) {
    RecordingAudio audio;
    audio.preloadEffect("res/Som-Intro.mp3");
    audio.preloadMusic("res/BGM-Crystal.mp3");
    // Each effect played gets a number of its own, and the first is not 0.
    const int first = audio.playEffect("res/Som-Intro.mp3", false, 1.0f, 0.0f, 1.0f);
    const int second = audio.playEffect("res/Som-Lava.mp3", true, 0.5f, -1.0f, 0.25f);
    EXPECT_NE(first, 0);
    EXPECT_NE(first, second);
    EXPECT_FALSE(audio.isMusicPlaying());

    struct Step {
        void (RecordingAudio::*call)();
        State state;
        const char* music;
    };
    audio.playMusic("res/BGM-Crystal.mp3", true);
    // The steps build on each other, so their order matters. Pausing or resuming twice must change
    // nothing the second time, and stopping also clears the name of the current music.
    const Step steps[] = {
        {&RecordingAudio::pauseMusic, State::Paused, "res/BGM-Crystal.mp3"},
        {&RecordingAudio::pauseMusic, State::Paused, "res/BGM-Crystal.mp3"},
        {&RecordingAudio::resumeMusic, State::Playing, "res/BGM-Crystal.mp3"},
        {&RecordingAudio::resumeMusic, State::Playing, "res/BGM-Crystal.mp3"},
        {&RecordingAudio::stopMusic, State::Stopped, ""},
        // Nothing paused or playing: both are harmless.
        {&RecordingAudio::resumeMusic, State::Stopped, ""},
        {&RecordingAudio::pauseMusic, State::Stopped, ""},
    };
    for (const auto& step : steps) {
        (audio.*step.call)();
        EXPECT_EQ(audio.musicState(), step.state) << audio.calls().back();
        EXPECT_EQ(audio.currentMusic(), step.music);
        EXPECT_EQ(audio.isMusicPlaying(), step.state == State::Playing);
    }

    audio.resumeAllEffects();
    EXPECT_FALSE(audio.effectsPaused());
    audio.pauseAllEffects();
    EXPECT_TRUE(audio.effectsPaused());
    // Stopping the effects also ends their paused state, so the flag is false again without a
    // resume.
    audio.stopAllEffects();
    EXPECT_FALSE(audio.effectsPaused());

    // Commands are recorded even when they change nothing, such as the second pause, while
    // questions like isMusicPlaying leave no line.
    EXPECT_THAT(
        audio.calls(),
        ElementsAre("preloadEffect(res/Som-Intro.mp3)", "preloadMusic(res/BGM-Crystal.mp3)",
                    "playEffect(res/Som-Intro.mp3, once, pitch 1, pan 0, gain 1)",
                    "playEffect(res/Som-Lava.mp3, loop, pitch 0.5, pan -1, gain 0.25)",
                    "playMusic(res/BGM-Crystal.mp3, loop)", "pauseMusic()", "pauseMusic()",
                    "resumeMusic()", "resumeMusic()", "stopMusic()", "resumeMusic()",
                    "pauseMusic()", "resumeAllEffects()", "pauseAllEffects()", "stopAllEffects()"));
    audio.clearCalls();
    EXPECT_TRUE(audio.calls().empty());
}

TEST(RecordingAudio, IsTheServiceFallback) {
    // The services are shared by the whole program, so the test starts by dropping whatever was
    // installed and does the same when it ends.
    engine::Services::reset();
    EXPECT_NE(dynamic_cast<RecordingAudio*>(&engine::Services::audio()), nullptr);
    auto installed = std::make_unique<RecordingAudio>();
    // The plain pointer is taken before the move empties the unique_ptr, and serves only to
    // compare addresses.
    RecordingAudio* mine = installed.get();
    engine::Services::setAudio(std::move(installed));
    EXPECT_EQ(&engine::Services::audio(), mine);
    engine::Services::reset();
}

}  // namespace
