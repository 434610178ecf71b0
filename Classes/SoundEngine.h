// SoundEngine: the one way the game makes sound. Effects play only while effects are on; the
// game music comes from a shuffled queue that never repeats the last track at a refill.
#pragma once

#include <memory>
#include <string>
#include <vector>

class SoundEngine {
  public:
    static SoundEngine* getInstance();
    // Ends the process-wide instance; the next getInstance builds a fresh one (tests).
    static void destroyInstance();

    void Play_SOM_INTRO();
    void Play_SOM_HEIM();
    void Play_SOM_GRAMA();
    void Play_SOM_LAVA();
    void Play_SOM_M_CAINDO();
    void Play_SOM_F_CAINDO();
    void Play_SOM_M_GRITANDO();
    void Play_SOM_F_GRITANDO();
    void Play_SOM_ESTRELA();

    void AudioPlayBGM(bool loop);
    void AudioStopAll();
    void AudioPauseAll();
    void AudioResumeAll();

    const std::string& getMusicaAtual() const { return _musicaAtual; }

  private:
    SoundEngine();
    void Preenche_Vetor_BGM();
    void tocaEfeito(const char* arquivo);

    static std::unique_ptr<SoundEngine> _mySingleton;

    std::vector<std::string> _filaBGM;
    std::string _musicaAtual;
};
