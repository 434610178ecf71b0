// What reading the game's pictures costs: the splash (a screen-sized picture without alpha) and
// the sprite atlas (the largest with alpha), decoded from their files as the renderer and the
// screenshot checks ask for them.
#include <benchmark/benchmark.h>

#include <string>

#include "desktop/shell.h"
#include "engine/png_codec.h"

namespace {

using engine::PixelLayout;

void Decode(benchmark::State& state, const char* name, PixelLayout layout) {
    const std::string path = desktop::assetRoot() + "/" + name;
    for (auto _ : state) {
        const engine::DecodedPng picture = engine::decodePng(path, layout);
        if (!picture) {
            state.SkipWithError(picture.problem.c_str());
            return;
        }
        benchmark::DoNotOptimize(picture.pixels.data());
        state.SetItemsProcessed(state.items_processed() +
                                static_cast<int64_t>(picture.pixels.size() / 4));
    }
}

BENCHMARK_CAPTURE(Decode, SplashArgb, "Splash-Vertical.png", PixelLayout::Argb)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, AtlasArgb, "Imagens/Game.png", PixelLayout::Argb)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, AtlasRgba, "Imagens/Game.png", PixelLayout::Rgba)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
