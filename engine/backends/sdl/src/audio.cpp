#include "engine/sdl/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/director.h"
#include "engine/file_source.h"
#include "engine/shared_library.h"

namespace engine {

// The mixer's functions the game's sound uses, resolved from the library at run time.
struct MixerApi {
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_SetPanning) setPanning = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PauseMusic) pauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) resumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_PausedMusic) pausedMusic = nullptr;

    bool resolve(SharedLibrary& library) {
        return library.resolve("Mix_Init", init) && library.resolve("Mix_Quit", quit) &&
               library.resolve("Mix_OpenAudio", openAudio) &&
               library.resolve("Mix_CloseAudio", closeAudio) &&
               library.resolve("Mix_AllocateChannels", allocateChannels) &&
               library.resolve("Mix_LoadWAV", loadWav) &&
               library.resolve("Mix_LoadMUS", loadMusic) &&
               library.resolve("Mix_FreeChunk", freeChunk) &&
               library.resolve("Mix_FreeMusic", freeMusic) &&
               library.resolve("Mix_PlayChannel", playChannel) &&
               library.resolve("Mix_HaltChannel", haltChannel) &&
               library.resolve("Mix_Volume", volume) &&
               library.resolve("Mix_SetPanning", setPanning) &&
               library.resolve("Mix_Pause", pause) && library.resolve("Mix_Resume", resume) &&
               library.resolve("Mix_PlayMusic", playMusic) &&
               library.resolve("Mix_HaltMusic", haltMusic) &&
               library.resolve("Mix_PauseMusic", pauseMusic) &&
               library.resolve("Mix_ResumeMusic", resumeMusic) &&
               library.resolve("Mix_PlayingMusic", playingMusic) &&
               library.resolve("Mix_PausedMusic", pausedMusic);
    }
};

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
// The dummy driver's thread sleeps a chunk at a time, and closing waits for it and then for two
// chunks more: with nothing to hear, small chunks cost nothing (no more time over a run of
// ten seconds) and the exit waits about 3 ms instead of 15.
constexpr int kDummyChunkSize = 64;
// Enough channels for every effect of a busy moment to play over the others.
constexpr int kMixingChannels = 16;

// Where no sound card and no sound server can be found, asking SDL would only spend a tenth of
// a second probing each of its drivers before it gives up. A driver the user names is tried.
bool soundOutputLikely() {
    if (std::getenv("SDL_AUDIODRIVER"))
        return true;
    // The error code keeps a missing /dev/snd from throwing: the walk is then empty and the checks
    // below decide.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ignored)) {
        // A prefix test: pcmC0D0p counts as a sound card, entries such as timer or seq do not.
        if (entry.path().filename().string().rfind("pcm", 0) == 0)
            return true;
    }
    if (std::getenv("PULSE_SERVER"))
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime)
        return false;
    const std::filesystem::path dir(runtime);
    return std::filesystem::exists(dir / "pulse" / "native", ignored) ||
           std::filesystem::exists(dir / "pipewire-0", ignored);
}

// Set on the thread that loads the mixer, whose lines the log must not take directly.
thread_local bool onLoadingThread = false;

}  // namespace

void SdlAudio::MixerFree::operator()(Mix_Chunk* chunk) const {
    api->freeChunk(chunk);
}

void SdlAudio::MixerFree::operator()(Mix_Music* track) const {
    api->freeMusic(track);
}

std::unique_ptr<SdlAudio> SdlAudio::open(bool dummyOnly, std::string library) {
    return std::unique_ptr<SdlAudio>(new SdlAudio(dummyOnly, std::move(library)));
}

SdlAudio::SdlAudio(bool dummyOnly, std::string library)
    : _dummyOnly(dummyOnly), _library(std::move(library)), _loader([this] { load(); }) {}

SdlAudio::~SdlAudio() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_loader.joinable())
        _loader.join();
    if (_state == State::Playing) {
        _api->haltChannel(-1);
        _api->haltMusic();
        // The sounds go before the device that plays them.
        _effects.clear();
        _music.clear();
        _api->closeAudio();
        _api->quit();
    }
    if (_subsystemOpen)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::initialiseDevice() {
    bool dummy = _dummyOnly;
    if (!dummy && !soundOutputLikely()) {
        log(LogLevel::Warning, "Audio", "no sound card or sound server; using the dummy driver");
        dummy = true;
    }
    if (!dummy) {
        _subsystemOpen = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!_subsystemOpen)
            log(LogLevel::Warning, "Audio", "no sound device (%s); using the dummy driver",
                SDL_GetError());
    }
    if (!_subsystemOpen) {
        // Above whatever the environment asks for, and only for this opening.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        _subsystemOpen = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!_subsystemOpen)
        log(LogLevel::Error, "Audio",
            "cannot open even the dummy driver (%s); the game plays silently", SDL_GetError());
    return _subsystemOpen;
}

void SdlAudio::report(LogLevel level, const std::string& line) const {
    if (!onLoadingThread) {
        log(level, "Audio", "%s", line.c_str());
        return;
    }
    Director::getInstance()->getScheduler().performInMainThread(
        [level, line] { log(level, "Audio", "%s", line.c_str()); });
}

std::unique_ptr<MixerApi> SdlAudio::openLibrary() {
    SharedLibrary library(_library);
    auto api = std::make_unique<MixerApi>();
    if (library.isOpen() && api->resolve(library))
        return api;
    report(LogLevel::Error, "no sound mixer (" + library.problem() + "); the game plays silently");
    return nullptr;
}

bool SdlAudio::openMixer(std::unique_ptr<MixerApi> api) {
    api->init(MIX_INIT_MP3 | MIX_INIT_OGG);
    const bool dummy = std::string(SDL_GetCurrentAudioDriver()) == "dummy";
    if (api->openAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels,
                       dummy ? kDummyChunkSize : kChunkSize) != 0) {
        report(LogLevel::Error, std::string("cannot open the sound device (") + SDL_GetError() +
                                    "); the game plays silently");
        api->quit();
        return false;
    }
    api->allocateChannels(kMixingChannels);
    _api = std::move(api);
    return true;
}

void SdlAudio::read(const Preload& preload) {
    if (preload.isMusic)
        music(preload.name, preload.file);
    else
        effect(preload.name, preload.file);
}

void SdlAudio::load() {
    onLoadingThread = true;
    // The library and the many it brings load beside the window's start; nothing of SDL's is
    // touched until the main thread has started its sound, after the first frame.
    std::unique_ptr<MixerApi> api = openLibrary();
    std::unique_lock lock(_mutex);
    _wake.wait(lock, [&] { return _stopping || _state != State::NotStarted; });
    if (_state != State::Loading || _stopping || !api) {
        _state = State::Silent;
        return;
    }
    lock.unlock();
    const bool opened = openMixer(std::move(api));
    lock.lock();
    // One at a time, so that an exit does not wait for them all; what the game preloads
    // meanwhile is read here too, and the music it asked for starts.
    while (opened && !_stopping && !_preloads.empty()) {
        const Preload preload = std::move(_preloads.front());
        _preloads.erase(_preloads.begin());
        lock.unlock();
        read(preload);
        lock.lock();
    }
    if (opened && !_stopping && _wanted.playing) {
        if (Mix_Music* track = music(_wanted.path, _wanted.file))
            _api->playMusic(track, _wanted.loop ? -1 : 1);
        if (_wanted.paused)
            _api->pauseMusic();
    }
    _state = opened ? State::Playing : State::Silent;
    // What SDL keeps for a thread it did not start (the last error) is not freed at its end.
    SDL_TLSCleanup();
}

bool SdlAudio::mixerPlays() const {
    std::lock_guard lock(_mutex);
    return _state == State::Playing;
}

bool SdlAudio::waitUntilLoaded() {
    {
        std::lock_guard lock(_mutex);
        if (_state == State::NotStarted)
            return false;
    }
    if (_loader.joinable())
        _loader.join();
    return _state == State::Playing;
}

template <typename Change>
bool SdlAudio::beforeMixer(Change change) {
    std::lock_guard lock(_mutex);
    if (_state == State::Playing)
        return false;
    change(_wanted);
    return true;
}

std::string SdlAudio::locate(const std::string& path) {
    std::string full = FileSource::instance().fullPathFor(path);
    if (full.empty() && _reported.insert(path).second)
        report(LogLevel::Warning, "no sound file \"" + path + "\"");
    return full;
}

Mix_Chunk* SdlAudio::effect(const std::string& path, const std::string& file) {
    auto it = _effects.find(path);
    if (it != _effects.end())
        return it->second.get();
    MixerPtr<Mix_Chunk> chunk(nullptr, MixerFree{_api.get()});
    if (!file.empty()) {
        chunk.reset(_api->loadWav(file.c_str()));
        if (!chunk)
            report(LogLevel::Error, "cannot read \"" + path + "\": " + Mix_GetError());
    }
    return (_effects.insert_or_assign(path, std::move(chunk)).first->second).get();
}

Mix_Music* SdlAudio::music(const std::string& path, const std::string& file) {
    auto it = _music.find(path);
    if (it != _music.end())
        return it->second.get();
    MixerPtr<Mix_Music> track(nullptr, MixerFree{_api.get()});
    if (!file.empty()) {
        track.reset(_api->loadMusic(file.c_str()));
        if (!track)
            report(LogLevel::Error, "cannot read \"" + path + "\": " + Mix_GetError());
    }
    return (_music.insert_or_assign(path, std::move(track)).first->second).get();
}

Mix_Chunk* SdlAudio::effect(const std::string& path) {
    auto it = _effects.find(path);
    return it != _effects.end() ? it->second.get() : effect(path, locate(path));
}

Mix_Music* SdlAudio::music(const std::string& path) {
    auto it = _music.find(path);
    return it != _music.end() ? it->second.get() : music(path, locate(path));
}

void SdlAudio::preloadEffect(const std::string& path) {
    const std::string file = locate(path);
    std::lock_guard lock(_mutex);
    _preloads.push_back({path, file, false});
}

void SdlAudio::preloadMusic(const std::string& path) {
    const std::string file = locate(path);
    std::lock_guard lock(_mutex);
    _preloads.push_back({path, file, true});
}

void SdlAudio::finishPreloading() {
    std::vector<Preload> preloads;
    {
        std::lock_guard lock(_mutex);
        if (_state == State::Loading || _state == State::Silent)
            return;
        if (_state == State::NotStarted) {
            // SDL's subsystems start on this thread; the mixer then opens on the loading one.
            _state = initialiseDevice() ? State::Loading : State::Silent;
            _wake.notify_all();
            return;
        }
        preloads.swap(_preloads);
    }
    for (const Preload& preload : preloads)
        read(preload);
}

int SdlAudio::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                         float gain) {
    // The id is given even when nothing plays, as callers only keep it.
    const int id = ++_lastEffectId;
    if (!mixerPlays())
        return id;
    Mix_Chunk* chunk = effect(path);
    if (!chunk)
        return id;
    const int channel = _api->playChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0)
        return id;
    _api->volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) *
                                                       static_cast<float>(MIX_MAX_VOLUME))));
    // Pan -1 is all left, 1 all right; the centre keeps both sides at full strength.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto side = [](float weight) {
        return static_cast<Uint8>(std::lround(std::clamp(weight, 0.0f, 1.0f) * 255.0f));
    };
    _api->setPanning(channel, side(1.0f - p), side(1.0f + p));
    return id;
}

void SdlAudio::pauseAllEffects() {
    if (!mixerPlays())
        return;
    // The mixer marks a channel paused with the tick of the pause, and a tick of 0 reads as not
    // paused: in SDL's first millisecond the pause would be lost and the effects play on.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    _api->pause(-1);
}

void SdlAudio::resumeAllEffects() {
    if (mixerPlays())
        _api->resume(-1);
}

void SdlAudio::stopAllEffects() {
    if (mixerPlays())
        _api->haltChannel(-1);
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    if (!mixerPlays()) {
        const std::string file = locate(path);
        if (beforeMixer([&](WantedMusic& wanted) { wanted = {path, file, loop, true, false}; }))
            return;
    }
    _api->haltMusic();
    if (Mix_Music* track = music(path)) {
        if (_api->playMusic(track, loop ? -1 : 1) != 0)
            log(LogLevel::Error, "Audio", "cannot play \"%s\": %s", path.c_str(), Mix_GetError());
    }
}

void SdlAudio::pauseMusic() {
    if (!beforeMixer([](WantedMusic& wanted) { wanted.paused = wanted.playing; }))
        _api->pauseMusic();
}

void SdlAudio::resumeMusic() {
    if (!beforeMixer([](WantedMusic& wanted) { wanted.paused = false; }))
        _api->resumeMusic();
}

void SdlAudio::stopMusic() {
    if (!beforeMixer([](WantedMusic& wanted) { wanted = {}; }))
        _api->haltMusic();
}

bool SdlAudio::isMusicPlaying() const {
    std::lock_guard lock(_mutex);
    if (_state != State::Playing)
        return _state != State::Silent && _wanted.playing && !_wanted.paused;
    return _api->playingMusic() != 0 && _api->pausedMusic() == 0;
}

}  // namespace engine
