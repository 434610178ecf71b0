/*
 * Plays the game's effects and music through the engine's audio service, subject to the two sound
 * switches in Configs. The first getInstance preloads all files and fills the music queue. Each
 * AudioPlayBGM then takes one track from that queue, which is refilled and shuffled when it runs
 * out.
 */
#include "SoundEngine.h"

#include <array>

#include "Configs.h"
#include "engine/global_state.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/services.h"

namespace {

constexpr std::array<const char*, 6> kMusicas = {
    "res/BGM-Alternate.mp3",
    "res/BGM-Crystal.mp3",
    "res/BGM-Greedy.mp3",
    "res/BGM-Take-You-Home-Tonight.mp3",
    "res/BGM-Weekend-In-The-City.mp3",
    "res/BMG-Crimson-Fly.mp3",
};

constexpr const char* kSomIntro = "res/Som-Intro.mp3";
constexpr const char* kSomHeim = "res/Som-Heim.mp3";
constexpr const char* kSomAreia = "res/Som-Areia.mp3";
constexpr const char* kSomLava = "res/Som-Lava.mp3";
constexpr const char* kSomGrama = "res/Som-Grama.mp3";
constexpr const char* kSomMCaindo = "res/Som-M-Caindo.mp3";
constexpr const char* kSomMGritando = "res/Som-M-Gritando.mp3";
constexpr const char* kSomFCaindo = "res/Som-F-Caindo.mp3";
constexpr const char* kSomFGritando = "res/Som-F-Gritando.mp3";
constexpr const char* kSomEstrela = "res/Som-Estrela.mp3";

// The constructor preloads from this list, so a new effect needs an entry here as well as its own
// constant.
constexpr std::array<const char*, 10> kEfeitos = {
    kSomIntro,   kSomHeim,      kSomAreia,   kSomLava,      kSomGrama,
    kSomMCaindo, kSomMGritando, kSomFCaindo, kSomFGritando, kSomEstrela,
};

// One switch for both kinds: stopping and resuming act on effects and music together, so either
// being on is enough.
bool somLigado() {
    return Configs::bd_getFxLigado() || Configs::bd_getBgmLigado();
}

}  // namespace

std::unique_ptr<SoundEngine> SoundEngine::_mySingleton;
const engine::GlobalReset kZeraSom([] { SoundEngine::destroyInstance(); });

SoundEngine* SoundEngine::getInstance() {
    if (!_mySingleton)
        _mySingleton.reset(new SoundEngine());
    return _mySingleton.get();
}

void SoundEngine::destroyInstance() {
    _mySingleton.reset();
}

SoundEngine::SoundEngine() {
    engine::log("%s", "SoundEngine::SoundEngine()");
    auto& audio = engine::Services::audio();
    for (const char* efeito : kEfeitos)
        audio.preloadEffect(efeito);
    for (const char* musica : kMusicas)
        audio.preloadMusic(musica);
    Preenche_Vetor_BGM();
}

void SoundEngine::Preenche_Vetor_BGM() {
    // A queue with tracks left is kept, so a track is not queued again before the others have
    // played.
    if (!_filaBGM.empty())
        return;
    for (const char* musica : kMusicas) {
        // The first fill takes all six tracks, as none has played yet; later fills take five,
        // leaving out the one played last.
        if (_musicaAtual != musica)
            _filaBGM.emplace_back(musica);
    }
    engine::shuffleTwice(_filaBGM);
}

void SoundEngine::tocaEfeito(const char* arquivo) {
    // The switch is read at each call, so a change applies from the next effect on.
    if (!Configs::bd_getFxLigado())
        return;
    engine::Services::audio().playEffect(arquivo, false, 1.0f, 0.0f, 1.0f);
}

void SoundEngine::Play_SOM_INTRO() {
    tocaEfeito(kSomIntro);
}
void SoundEngine::Play_SOM_HEIM() {
    tocaEfeito(kSomHeim);
}
void SoundEngine::Play_SOM_GRAMA() {
    tocaEfeito(kSomGrama);
}
void SoundEngine::Play_SOM_LAVA() {
    tocaEfeito(kSomLava);
}
void SoundEngine::Play_SOM_M_CAINDO() {
    tocaEfeito(kSomMCaindo);
}
void SoundEngine::Play_SOM_F_CAINDO() {
    tocaEfeito(kSomFCaindo);
}
void SoundEngine::Play_SOM_M_GRITANDO() {
    tocaEfeito(kSomMGritando);
}
void SoundEngine::Play_SOM_F_GRITANDO() {
    tocaEfeito(kSomFGritando);
}
void SoundEngine::Play_SOM_ESTRELA() {
    tocaEfeito(kSomEstrela);
}

void SoundEngine::AudioPlayBGM(bool loop) {
    // With music off, no track leaves the queue and the current sound is not touched.
    if (!Configs::bd_getBgmLigado())
        return;
    // Also cuts off effects that are still playing.
    AudioStopAll();
    // Must run before back(), which is undefined on an empty vector, and before _musicaAtual
    // changes, since the refill leaves that track out. The first six calls empty the first queue;
    // the seventh refills it with five.
    Preenche_Vetor_BGM();
    _musicaAtual = _filaBGM.back();
    _filaBGM.pop_back();
    engine::Services::audio().playMusic(_musicaAtual, loop);
    engine::log("---> TOCANDO: %s", _musicaAtual.c_str());
}

void SoundEngine::AudioStopAll() {
    // With both switches off this does nothing, so a caller that turns sound off must stop it
    // before the last switch goes off.
    if (!somLigado())
        return;
    auto& audio = engine::Services::audio();
    audio.stopAllEffects();
    audio.stopMusic();
}

// Unlike stop and resume, pausing ignores the switches.
void SoundEngine::AudioPauseAll() {
    auto& audio = engine::Services::audio();
    audio.pauseAllEffects();
    audio.pauseMusic();
}

void SoundEngine::AudioResumeAll() {
    // With both switches off, paused sound stays paused.
    if (!somLigado())
        return;
    auto& audio = engine::Services::audio();
    audio.resumeAllEffects();
    audio.resumeMusic();
}
