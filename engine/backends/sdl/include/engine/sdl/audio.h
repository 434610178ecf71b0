// The audio service on SDL_mixer: effects on mixing channels, one music stream at a time,
// files found through the file source. The mixer, and the many libraries it brings, loads on a
// thread of its own beside the window's start, and opens the device there once the first frame
// is out, so start-up waits for none of it. Sound is never worth failing for: without the
// default device it opens the dummy driver, and without the mixer or any device it plays
// nothing.
#pragma once

#include <SDL_mixer.h>

#include <condition_variable>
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

    // Starts loading the mixer from the library named; the first finishPreloading opens the
    // device: the default one first (unless dummyOnly), then the dummy driver.
    static std::unique_ptr<SdlAudio> open(bool dummyOnly = false,
                                          std::string library = kMixerLibrary);

    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    void preloadEffect(const std::string& path) override;
    void preloadMusic(const std::string& path) override;
    // The first call opens the device and has the loading thread read the preloads; later ones
    // read on this thread what was preloaded since. Until the mixer is there, effects play
    // nothing and the music asked for starts when it is.
    void finishPreloading() override;
    // Waits for the loading once finishPreloading has opened the device; true when the mixer
    // plays.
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
    // A sound to read ahead: its name and its file, empty when there is none.
    struct Preload {
        std::string name;
        std::string file;
        bool isMusic = false;
    };
    // The music as the game last asked for it while the mixer was not there.
    struct WantedMusic {
        std::string path;
        std::string file;
        bool loop = false;
        bool playing = false;
        bool paused = false;
    };

    SdlAudio(bool dummyOnly, std::string library);
    // Main thread: the audio subsystem on the device or the dummy driver.
    bool initialiseDevice();
    // The loading thread.
    void load();
    std::unique_ptr<MixerApi> openLibrary();
    bool openMixer(std::unique_ptr<MixerApi> api);
    void read(const Preload& preload);
    bool mixerPlays() const;

    // Runs change on the wanted music under the lock while the mixer is not playing; false once
    // it is, for the caller to ask the mixer itself.
    template <typename Change>
    bool beforeMixer(Change change);
    // Read on first use; the file is looked for on the main thread, whose file source it is.
    Mix_Chunk* effect(const std::string& path);
    Mix_Music* music(const std::string& path);
    Mix_Chunk* effect(const std::string& path, const std::string& file);
    Mix_Music* music(const std::string& path, const std::string& file);
    // The file's full path, or empty after one log line per name.
    std::string locate(const std::string& path);
    // To the log, from the main thread only: the loading thread's lines are handed over.
    void report(LogLevel level, const std::string& line) const;

    const bool _dummyOnly;
    const std::string _library;
    bool _subsystemOpen = false;

    mutable std::mutex _mutex;
    // Wakes the loading thread when the device is open or the audio goes.
    std::condition_variable _wake;
    // Guarded by the mutex while the loading thread runs.
    State _state = State::NotStarted;
    WantedMusic _wanted;
    // Preloads not read yet, oldest first.
    std::vector<Preload> _preloads;
    bool _stopping = false;

    // Filled by the loading thread until the mixer plays, then the main thread's.
    std::unique_ptr<MixerApi> _api;
    // A name that could not be read keeps a null entry, so it is reported once.
    std::map<std::string, MixerPtr<Mix_Chunk>> _effects;
    std::map<std::string, MixerPtr<Mix_Music>> _music;
    // Main thread only.
    std::set<std::string> _reported;
    int _lastEffectId = 0;

    std::thread _loader;
};

}  // namespace engine
