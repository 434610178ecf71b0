// The game's globals start afresh with every reset of the global state, so no test or replay
// inherits what the one before left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Configs.h"
#include "Jogo/Map_Controller.h"
#include "Jogo/Player.h"
#include "SoundEngine.h"
#include "Telas/Tela_Game.h"
#include "engine/audio.h"
#include "engine/global_state.h"
#include "engine/services.h"
#include "support/headless_app.h"

namespace {

// The empty subclass only gives the suite its own name; set-up and tear-down come from
// HeadlessTest.
class GlobaisDoJogo : public testing_support::HeadlessTest {};

TEST_F(GlobaisDoJogo, VoltamAoInicioACadaReset) {
    // Each entry pairs an action that moves a global off its starting value with a check that
    // holds again after the reset; nome labels a failure.
    struct Global {
        const char* nome;
        std::function<void()> suja;
        std::function<bool()> limpa;
    };
    // The screens entry runs the other way round from the rest: menu holds a value at the start,
    // so emptying it is what dirties it.
    const Global globais[] = {
        {"catalogues", [] { Configs::SetaFases(), Configs::SetaIdioma(); },
         [] { return Ex_Fases.empty() && Ex_Idioma.empty(); }},
        {"Ex_Ads_Count", [] { Ex_Ads_Count = 3; }, [] { return Ex_Ads_Count == 0; }},
        {"Ex_GridGeral", [] { Ex_GridGeral.resize(4), Ex_Linha_Maxima_Atual = 9; },
         [] { return Ex_GridGeral.empty() && Ex_Linha_Maxima_Atual == 0; }},
        {"Ex_Pontos_Tiles", [] { Ex_Pontos_Tiles = 12, Ex_Reverse = true; },
         [] { return Ex_Pontos_Tiles == 0 && !Ex_Reverse; }},
        {"the phase chosen", [] { _Game_Nivel = 2, _Game_Fase = 3, _Game_Numero_Botao = 4; },
         [] { return _Game_Nivel == 0 && _Game_Fase == 0 && _Game_Numero_Botao == 0; }},
        {"Ex_GameOver", [] { Ex_GameOver_Titulo = "t", Ex_GameOver_Label = "l"; },
         [] { return Ex_GameOver_Titulo.empty() && Ex_GameOver_Label.empty(); }},
        {"the game's screens", [] { Tela_Game::telas().menu = nullptr; },
         [] { return static_cast<bool>(Tela_Game::telas().menu); }},
        {"the addresses",
         [] {
             Configs::setServidorSuporte("https://support.test");
             Configs::setEnderecoLoja("https://store.test/x");
         },
         [] {
             // Compared with the values just set rather than with the defaults, so the test does
             // not depend on the real addresses.
             return Configs::getServidorSuporte() != "https://support.test" &&
                    Configs::getEnderecoLoja() != "https://store.test/x";
         }},
    };
    // Everything is dirtied before the one reset, so a single call has to restore all of it.
    for (const Global& g : globais)
        g.suja();
    // The singleton must exist before the reset; otherwise the call at the end would build a first
    // one and prove nothing about the old one being dropped.
    SoundEngine::getInstance();

    engine::resetGlobalState(kSeed);

    for (const Global& g : globais)
        EXPECT_TRUE(g.limpa()) << g.nome;
    // Only a new sound singleton preloads into the audio the next run installs.
    auto gravacao = std::make_unique<engine::RecordingAudio>();
    // Ownership moves to Services on the next line, so a plain pointer is kept to read the
    // recorded calls.
    const engine::RecordingAudio* audio = gravacao.get();
    engine::Services::setAudio(std::move(gravacao));
    SoundEngine::getInstance();
    EXPECT_FALSE(audio->calls().empty());
}

}  // namespace
