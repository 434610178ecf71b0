// The audio service on SDL_mixer: effects on mixing channels, one music stream at a time,
// files found through the file source. Sound is never worth failing start-up for: without the
// default device it opens the dummy driver, and without that it plays nothing.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/sdl/handles.h"

namespace engine {

class SdlAudio : public Audio {
  public:
    // The default device first (unless dummyOnly), then the dummy driver; a silent recording
    // audio when neither opens.
    static std::unique_ptr<Audio> open(bool dummyOnly = false);

    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    void preloadEffect(const std::string& path) override;
    void preloadMusic(const std::string& path) override;
    void finishPreloading() override;
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;

  private:
    SdlAudio() = default;
    Mix_Chunk* effect(const std::string& path);
    Mix_Music* music(const std::string& path);
    // The file's full path, or empty after one log line per name.
    std::string locate(const std::string& path);

    // A name that could not be read keeps a null entry, so it is reported once.
    std::map<std::string, SdlPtr<Mix_Chunk>> _effects;
    std::map<std::string, SdlPtr<Mix_Music>> _music;
    std::set<std::string> _reported;
    // Preloads not read yet: (path, is music).
    std::vector<std::pair<std::string, bool>> _preloads;
    int _lastEffectId = 0;
};

}  // namespace engine
