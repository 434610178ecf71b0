// What the score label's repaint costs: its text changes at every landing and every step of a
// count, and each change paints its picture again at the next drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "desktop/shell.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/file_source.h"
#include "engine/label.h"

namespace {

using namespace engine;

void ScoreRepaint(benchmark::State& state) {
    Director::getInstance()->reset();
    FileSource::instance().setRoot(desktop::assetRoot());
    // The game's score: its layout's font and size, outlined and shadowed as the game asks.
    Label* score = Label::create("0", "fonts/DejaVuSans-Bold.ttf", 56);
    RefPtr<Label> keep(score);
    score->enableOutline({68, 51, 19, 200}, 3);
    score->enableShadow({68, 51, 19, 200}, {5, -5});
    DrawList list;
    int points = 0;
    for (auto _ : state) {
        score->setString(std::to_string(++points % 100));
        list.clear();
        score->draw(list, {});
        benchmark::DoNotOptimize(list.commands().data());
    }
    Director::getInstance()->reset();
}
BENCHMARK(ScoreRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
