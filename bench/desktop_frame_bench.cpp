// What one frame of the demo scene costs drawn in software at a phone's 540x960: the whole
// frame (update and drawing) and the drawing alone, with the median over every frame timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "desktop/demo_scene.h"
#include "engine/director.h"
#include "engine/sdl/renderer.h"
#include "scene_on_surface.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Ten seconds of play: two fades between scenes among them.
constexpr int kFrames = 600;

void reportMedian(benchmark::State& state, std::vector<double>& milliseconds) {
    if (milliseconds.empty())
        return;
    std::nth_element(milliseconds.begin(), milliseconds.begin() + milliseconds.size() / 2,
                     milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
}

template <typename Frame>
void runDemo(benchmark::State& state, Frame frame) {
    SceneOnSurface scene =
        launchOnSurface(state, desktop::createDemoApplication(), kWidth, kHeight);
    if (!scene)
        return;
    Director* director = Director::getInstance();
    SdlRenderer& renderer = *scene.renderer;

    std::vector<double> milliseconds;
    milliseconds.reserve(kFrames);
    for (auto _ : state) {
        const auto start = Clock::now();
        frame(*director, renderer);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    reportMedian(state, milliseconds);
    director->reset();
}

void DemoFrameInSoftware(benchmark::State& state) {
    runDemo(state, [](Director& director, SdlRenderer& renderer) {
        director.mainLoop(1.0f / 60.0f);
        renderer.drawFrame(director);
    });
}
BENCHMARK(DemoFrameInSoftware)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void DemoDrawingOnlyInSoftware(benchmark::State& state) {
    runDemo(state, [](Director& director, SdlRenderer& renderer) {
        renderer.drawFrame(director);
        benchmark::ClobberMemory();
        (void)director;
    });
}
BENCHMARK(DemoDrawingOnlyInSoftware)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
