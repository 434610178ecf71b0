// The audio service on SDL_mixer: effects on mixing channels, one music stream at a time,
// files found through the file source. The mixer, and the many libraries it brings, is opened
// on a thread of its own once the first frame is out, so start-up waits for none of it. Sound is
// never worth failing for: without the default device it opens the dummy driver, and without
// the mixer or any device it plays nothing.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"

namespace engine {

struct MixerApi;

class SdlAudio : public Audio {
  public:
    static constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

    // Opens nothing yet: the first finishPreloading does. The default device first (unless
    // dummyOnly), then the dummy driver; the mixer from the library named.
    static std::unique_ptr<SdlAudio> open(bool dummyOnly = false,
                                          std::string library = kMixerLibrary);

    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    void preloadEffect(const std::string& path) override;
    void preloadMusic(const std::string& path) override;
    // The first call opens the mixer and reads the preloads on the loading thread; later ones
    // read on this thread what was preloaded since. Until the mixer is there, effects play
    // nothing and the music asked for starts when it is.
    void finishPreloading() override;
    // Waits for the loading started by finishPreloading; true when the mixer plays.
    bool waitUntilLoaded();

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
    enum class State { NotStarted, Loading, Playing, Silent };
    struct MixerFree {
        const MixerApi* api = nullptr;
        void operator()(Mix_Chunk* chunk) const;
        void operator()(Mix_Music* music) const;
    };
    template <typename T>
    using MixerPtr = std::unique_ptr<T, MixerFree>;
    // The music as the game last asked for it while the mixer was not there.
    struct WantedMusic {
        std::string path;
        bool loop = false;
        bool playing = false;
        bool paused = false;
    };

    SdlAudio(bool dummyOnly, std::string library);
    // Main thread: the audio subsystem on the device or the dummy driver.
    bool initialiseDevice();
    // The loading thread.
    void load();
    bool openMixer();
    void read(const std::vector<std::pair<std::string, bool>>& preloads);
    bool mixerPlays() const;

    // Runs change on the wanted music under the lock while the mixer is not playing; false once
    // it is, for the caller to ask the mixer itself.
    template <typename Change>
    bool beforeMixer(Change change);
    Mix_Chunk* effect(const std::string& path);
    Mix_Music* music(const std::string& path);
    // The file's full path, or empty after one log line per name.
    std::string locate(const std::string& path);
    // To the log, from the main thread only: the loading thread's lines are handed over.
    void report(LogLevel level, const std::string& line) const;

    const bool _dummyOnly;
    const std::string _library;
    bool _subsystemOpen = false;

    mutable std::mutex _mutex;
    // Guarded by the mutex while the loading thread runs.
    State _state = State::NotStarted;
    WantedMusic _wanted;
    // Preloads not read yet: (path, is music).
    std::vector<std::pair<std::string, bool>> _preloads;
    bool _stopping = false;

    // Filled by the loading thread until the mixer plays, then the main thread's.
    std::unique_ptr<MixerApi> _api;
    // A name that could not be read keeps a null entry, so it is reported once.
    std::map<std::string, MixerPtr<Mix_Chunk>> _effects;
    std::map<std::string, MixerPtr<Mix_Music>> _music;
    std::set<std::string> _reported;
    int _lastEffectId = 0;

    std::thread _loader;
};

}  // namespace engine
