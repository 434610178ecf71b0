// What one frame of the game scene's own work costs (Tela_Game::update and the character's
// per-frame work) with a full track and the character hopping on. Goal: 80 µs, half a percent
// of a 60 Hz frame. The engine's own frame runs between the timed calls and is not counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "Configs.h"
#include "Jogo/Map_Controller.h"
#include "Jogo/Player.h"
#include "Jogo/Tile_Estrela.h"
#include "Jogo/Tile_Final.h"
#include "Jogo/Tile_Normal.h"
#include "Telas/Tela_Game.h"
#include "engine/director.h"
#include "engine/file_source.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/sprite_frame_cache.h"

namespace {

constexpr float kQuadro = 1.0f / 60.0f;
constexpr int kMundo = 0;
// An endless phase: the track never ends, so the character can hop for as long as it runs.
constexpr int kBotaoSemFim = 7;

bool chaoBom(const Tile_Base* tile) {
    return tile && tile->isAndavel() &&
           (dynamic_cast<const Tile_Normal*>(tile) || dynamic_cast<const Tile_Final*>(tile) ||
            dynamic_cast<const Tile_Estrela*>(tile));
}

// The cell a hop to that side lands on, or null.
const Tile_Base* destino(const Player& player, bool direita) {
    const int linha = player.getLinha();
    int coluna = player.getColuna() + (direita && linha % 2 == 1 ? 1 : 0) -
                 (!direita && linha % 2 == 0 ? 1 : 0);
    const LinhaGrid* abaixo = procuraLinhaGrid(linha + 1);
    if (!abaixo || coluna < 0 || coluna >= static_cast<int>(abaixo->size()) ||
        (linha % 2 == 0 && coluna > 3))
        return nullptr;
    return (*abaixo)[static_cast<size_t>(coluna)];
}

Tela_Game* abreJogo() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    // The reset empties the frame cache too.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Imagens/Game.plist");
    engine::Scene* cena = Tela_Game::get_Scene(kMundo, kMundo * 8 + kBotaoSemFim, kBotaoSemFim);
    if (!cena)
        return nullptr;
    director->runWithScene(cena);
    // Through the entry jump.
    for (int quadro = 0; quadro < 62; ++quadro)
        director->mainLoop(kQuadro);
    Tela_Game* jogo = Tela_Game::getInstance();
    // The benchmark makes the game's frame call itself, timing only that.
    jogo->unscheduleUpdate();
    return jogo;
}

void preparaJogo() {
    const char* assets = std::getenv("HEXHOP_ASSETS");
    engine::FileSource::instance().setRoot(assets ? assets : "assets");
    engine::FileSource::instance().setSearchPaths({"Builder", "Builder/Imagens"});
    engine::Services::setSettings(std::make_unique<engine::MemorySettingsStore>());
    engine::seedRandom(1);
    std::srand(1);
    engine::setShuffleSeedSource([] { return 1u; });
    Configs::SetaSkins();
    Configs::SetaFases();
    Configs::SetaItens();
    Configs::SetaAnimacoes();
    Configs::SetaIdioma();
}

void GameFrame(benchmark::State& state) {
    preparaJogo();
    Tela_Game* jogo = abreJogo();
    if (!jogo) {
        state.SkipWithError("the game layout cannot be read");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        if (jogo->isTerminado())
            jogo = abreJogo();
        Player* player = jogo ? jogo->getPlayer() : nullptr;
        if (!player) {
            state.SkipWithError("the game has no character");
            break;
        }
        if (player->isPronto()) {
            if (chaoBom(destino(*player, true)) || !chaoBom(destino(*player, false)))
                player->moveToRight();
            else
                player->moveToLeft();
        }
        director->mainLoop(kQuadro);

        const auto inicio = std::chrono::steady_clock::now();
        jogo->update(kQuadro);
        const auto fim = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(fim - inicio).count());
    }
    state.counters["rows"] = static_cast<double>(Ex_GridGeral.size());
    director->reset();
}
BENCHMARK(GameFrame)
    ->UseManualTime()
    ->Iterations(3000)
    ->Repetitions(10)
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) {
                            return *std::max_element(v.begin(), v.end());
                        })
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
