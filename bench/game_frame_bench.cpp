// What one frame of the game scene's own work costs (Tela_Game::update and the character's
// per-frame work) with a full track and the character hopping on. Goal: 80 µs, half a percent
// of a 60 Hz frame. The engine's own frame runs between the timed calls and is not counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "game_bot.h"

namespace {

using namespace game_bot;

// The benchmark makes the game's frame call itself, timing only that.
Tela_Game* abreJogoSemQuadro() {
    Tela_Game* jogo = abreJogo();
    if (jogo)
        jogo->unscheduleUpdate();
    return jogo;
}

void GameFrame(benchmark::State& state) {
    preparaJogo();
    Tela_Game* jogo = abreJogoSemQuadro();
    if (!jogo) {
        state.SkipWithError("the game layout cannot be read");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        if (jogo->isTerminado())
            jogo = abreJogoSemQuadro();
        Player* player = jogo ? jogo->getPlayer() : nullptr;
        if (!player) {
            state.SkipWithError("the game has no character");
            break;
        }
        saltaSePronto(*player);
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
