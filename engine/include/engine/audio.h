// The sound the game asks for: effects that play over each other and one music track at a time.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Audio {
  public:
    virtual ~Audio() = default;

    virtual void preloadEffect(const std::string& path) = 0;
    virtual void preloadMusic(const std::string& path) = 0;
    // Reads what the preloads asked for and nothing has played yet. A window calls it once its
    // first frame is shown, so that start-up does not wait for sounds; a sound played before
    // is read when it first plays.
    virtual void finishPreloading() {}

    // Returns an id for the sound started (ids are never 0).
    virtual int playEffect(const std::string& path, bool loop, float pitch, float pan,
                           float gain) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;

    // Replaces whatever music was playing.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
};

// Plays nothing: keeps every call as a readable line ("playMusic(res/a.mp3, loop)") and follows
// the music's state, so tests can assert what the game asked for.
class RecordingAudio : public Audio {
  public:
    enum class MusicState { Stopped, Playing, Paused };

    void preloadEffect(const std::string& path) override;
    void preloadMusic(const std::string& path) override;
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return _musicState == MusicState::Playing; }

    const std::vector<std::string>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    MusicState musicState() const { return _musicState; }
    // The track playing or paused; empty once stopped.
    const std::string& currentMusic() const { return _currentMusic; }
    bool effectsPaused() const { return _effectsPaused; }

  private:
    std::vector<std::string> _calls;
    MusicState _musicState = MusicState::Stopped;
    std::string _currentMusic;
    bool _effectsPaused = false;
    int _lastEffectId = 0;
};

}  // namespace engine
