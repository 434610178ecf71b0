#include "engine/sdl/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/file_source.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
// The dummy driver's thread sleeps about two chunks at a time, and closing waits for it: with
// nothing to hear, small chunks cost nothing and the exit does not wait 50 ms.
constexpr int kDummyChunkSize = 256;
// Enough channels for every effect of a busy moment to play over the others.
constexpr int kMixingChannels = 16;

// Where no sound card and no sound server can be found, asking SDL would only spend a tenth of
// a second probing each of its drivers before it gives up. A driver the user names is tried.
bool soundOutputLikely() {
    if (std::getenv("SDL_AUDIODRIVER"))
        return true;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ignored)) {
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

bool openDevice(int chunkSize) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, chunkSize) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

std::unique_ptr<Audio> SdlAudio::open(bool dummyOnly) {
    bool opened = false;
    if (!dummyOnly && !soundOutputLikely()) {
        log(LogLevel::Warning, "Audio", "no sound card or sound server; using the dummy driver");
    } else if (!dummyOnly) {
        opened = openDevice(kChunkSize);
        if (!opened)
            log(LogLevel::Warning, "Audio", "no sound device (%s); using the dummy driver",
                SDL_GetError());
    }
    if (!opened) {
        // Above whatever the environment asks for, and only for this opening.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        opened = openDevice(kDummyChunkSize);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!opened) {
        log(LogLevel::Error, "Audio",
            "cannot open even the dummy driver (%s); the game plays silently", SDL_GetError());
        return std::make_unique<RecordingAudio>();
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(kMixingChannels);
    return std::unique_ptr<Audio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // The sounds go before the device that plays them.
    _effects.clear();
    _music.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::locate(const std::string& path) {
    std::string full = FileSource::instance().fullPathFor(path);
    if (full.empty() && _reported.insert(path).second)
        log(LogLevel::Warning, "Audio", "no sound file \"%s\"", path.c_str());
    return full;
}

Mix_Chunk* SdlAudio::effect(const std::string& path) {
    auto it = _effects.find(path);
    if (it != _effects.end())
        return it->second.get();
    SdlPtr<Mix_Chunk> chunk;
    const std::string full = locate(path);
    if (!full.empty()) {
        chunk.reset(Mix_LoadWAV(full.c_str()));
        if (!chunk)
            log(LogLevel::Error, "Audio", "cannot read \"%s\": %s", path.c_str(), Mix_GetError());
    }
    return (_effects[path] = std::move(chunk)).get();
}

Mix_Music* SdlAudio::music(const std::string& path) {
    auto it = _music.find(path);
    if (it != _music.end())
        return it->second.get();
    SdlPtr<Mix_Music> track;
    const std::string full = locate(path);
    if (!full.empty()) {
        track.reset(Mix_LoadMUS(full.c_str()));
        if (!track)
            log(LogLevel::Error, "Audio", "cannot read \"%s\": %s", path.c_str(), Mix_GetError());
    }
    return (_music[path] = std::move(track)).get();
}

void SdlAudio::preloadEffect(const std::string& path) {
    _preloads.emplace_back(path, false);
}

void SdlAudio::preloadMusic(const std::string& path) {
    _preloads.emplace_back(path, true);
}

void SdlAudio::finishPreloading() {
    for (const auto& [path, isMusic] : _preloads) {
        if (isMusic)
            music(path);
        else
            effect(path);
    }
    _preloads.clear();
}

int SdlAudio::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                         float gain) {
    // The id is given even when nothing plays, as callers only keep it.
    const int id = ++_lastEffectId;
    Mix_Chunk* chunk = effect(path);
    if (!chunk)
        return id;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0)
        return id;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) *
                                                     static_cast<float>(MIX_MAX_VOLUME))));
    // Pan -1 is all left, 1 all right; the centre keeps both sides at full strength.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto side = [](float weight) {
        return static_cast<Uint8>(std::lround(std::clamp(weight, 0.0f, 1.0f) * 255.0f));
    };
    Mix_SetPanning(channel, side(1.0f - p), side(1.0f + p));
    return id;
}

void SdlAudio::pauseAllEffects() {
    // The mixer marks a channel paused with the tick of the pause, and a tick of 0 reads as not
    // paused: in SDL's first millisecond the pause would be lost and the effects play on.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    Mix_Resume(-1);
}

void SdlAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    Mix_HaltMusic();
    if (Mix_Music* track = music(path)) {
        if (Mix_PlayMusic(track, loop ? -1 : 1) != 0)
            log(LogLevel::Error, "Audio", "cannot play \"%s\": %s", path.c_str(), Mix_GetError());
    }
}

void SdlAudio::pauseMusic() {
    Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    Mix_ResumeMusic();
}

void SdlAudio::stopMusic() {
    Mix_HaltMusic();
}

bool SdlAudio::isMusicPlaying() const {
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

}  // namespace engine
