/*
 * Stands in for a sound player by writing each call down as text and tracking what would be
 * playing, without making a sound. Calls are recorded even when they change no state.
 */
#include "engine/audio.h"

#include "engine/log.h"

namespace engine {
namespace {

const char* loopWord(bool loop) {
    return loop ? "loop" : "once";
}

}  // namespace

void RecordingAudio::preloadEffect(const std::string& path) {
    _calls.push_back("preloadEffect(" + path + ")");
}

void RecordingAudio::preloadMusic(const std::string& path) {
    _calls.push_back("preloadMusic(" + path + ")");
}

int RecordingAudio::playEffect(const std::string& path, bool loop, float pitch, float pan,
                               float gain) {
    // A single play at half gain reads "playEffect(a.mp3, once, pitch 1, pan 0, gain 0.5)".
    _calls.push_back(format("playEffect(%s, %s, pitch %g, pan %g, gain %g)", path.c_str(),
                            loopWord(loop), static_cast<double>(pitch), static_cast<double>(pan),
                            static_cast<double>(gain)));
    // Raised before it is returned, so each call gives a new id, one above the last.
    return ++_lastEffectId;
}

void RecordingAudio::pauseAllEffects() {
    _calls.emplace_back("pauseAllEffects()");
    _effectsPaused = true;
}

void RecordingAudio::resumeAllEffects() {
    _calls.emplace_back("resumeAllEffects()");
    _effectsPaused = false;
}

void RecordingAudio::stopAllEffects() {
    _calls.emplace_back("stopAllEffects()");
    // Stopping also ends the pause, so effects played later do not count as paused.
    _effectsPaused = false;
}

void RecordingAudio::playMusic(const std::string& path, bool loop) {
    _calls.push_back("playMusic(" + path + ", " + loopWord(loop) + ")");
    _musicState = MusicState::Playing;
    _currentMusic = path;
}

void RecordingAudio::pauseMusic() {
    _calls.emplace_back("pauseMusic()");
    if (_musicState == MusicState::Playing)
        _musicState = MusicState::Paused;
}

void RecordingAudio::resumeMusic() {
    _calls.emplace_back("resumeMusic()");
    // Resuming works from the paused state alone, so it cannot restart stopped music; pauseMusic
    // likewise ignores music that is not playing.
    if (_musicState == MusicState::Paused)
        _musicState = MusicState::Playing;
}

void RecordingAudio::stopMusic() {
    _calls.emplace_back("stopMusic()");
    _musicState = MusicState::Stopped;
    _currentMusic.clear();
}

}  // namespace engine
