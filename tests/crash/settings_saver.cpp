// Saves the way the game does, without pause, until it is killed: the player of scripts/crash-test
// whose kills nearly all land in a save. Each round ends a game (one more game, three more
// stars, a phase's best score) and every fifth also switches the effects option, each followed
// by a flush, through the game's own settings code and the file store. With --writer the store
// saves on its writer thread, as in a window.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "Configs.h"
#include "engine/file_settings_store.h"
#include "engine/services.h"

int main(int argc, char** argv) {
    const bool writer = argc == 3 && std::strcmp(argv[1], "--writer") == 0;
    if (argc != 2 && !writer) {
        std::fprintf(stderr, "usage: settings_saver [--writer] SETTINGS_FILE\n");
        return 2;
    }
    constexpr int kStarsPerGame = 3;
    constexpr int kPhases = 8;
    constexpr int kOptionEvery = 5;
    engine::Services::setSettings(std::make_unique<engine::FileSettingsStore>(
        argv[argc - 1], nullptr,
        writer ? engine::FileSettingsStore::Saving::OnWriterThread
               : engine::FileSettingsStore::Saving::OnCaller));
    for (int round = 1;; ++round) {
        Configs::bd_setQuantidadeJogadas();
        Configs::bd_setEstrelas(kStarsPerGame);
        Configs::bd_setPontosFase(1 + round % kPhases, Configs::bd_getQuantidadeJogadas());
        Configs::bd_setFlush();
        if (round % kOptionEvery == 0) {
            Configs::bd_setFxLigado(!Configs::bd_getFxLigado());
            Configs::bd_setFlush();
        }
    }
}
