// What the score label's repaint costs: its text changes at every landing and every step of a
// count, and each change paints its picture again at the next drawing. And what painting a
// page of text costs, as the information screen shows over the menu the frame it enters.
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

void PagePaint(benchmark::State& state) {
    Director::getInstance()->reset();
    FileSource::instance().setRoot(desktop::assetRoot());
    std::string text;
    for (int paragraph = 0; paragraph < 6; ++paragraph)
        text +=
            "Thanks for playing! Hop down the track, dodge the lava and the holes, and "
            "collect stars to buy new characters and boots.\n\n";
    // The long texts' style: wrapped to the panel's width, outlined and shadowed.
    Label* page = Label::create(text, "fonts/DejaVuSans-Bold.ttf", 25);
    RefPtr<Label> keep(page);
    page->setDimensions(380, 0);
    page->enableOutline({68, 51, 19, 200}, 2);
    page->enableShadow({68, 51, 19, 200}, {3, -3});
    DrawList list;
    bool white = false;
    for (auto _ : state) {
        // A new colour paints the picture again from the glyphs already rendered.
        white = !white;
        page->setTextColor(white ? Color4B{255, 255, 255, 255} : Color4B{250, 250, 250, 255});
        list.clear();
        page->draw(list, {});
        benchmark::DoNotOptimize(list.commands().data());
    }
    Director::getInstance()->reset();
}
BENCHMARK(PagePaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
