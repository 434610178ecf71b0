// What a tap and the removal of nodes cost as the scene grows: both must follow what they
// touch (the listeners that hear, the nodes that go), not the size of the scene around them.
// Each benchmark runs over scenes of N moving tiles and fits its times to N.
#include <benchmark/benchmark.h>

#include "engine/director.h"
#include "engine/event.h"
#include "engine/scene.h"
#include "moving_tiles.h"

namespace {

using namespace engine;

// Buttons of an overlay and of the game layer, as the game scene has them.
constexpr int kButtons = 8;
constexpr float kFrame = 1.0f / 60.0f;

Director& director() {
    return *Director::getInstance();
}

TouchListener* listener(Node* node, bool claims) {
    auto* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [claims](Touch*) { return claims; };
    listener->onTouchEnded = [](Touch* touch) { benchmark::DoNotOptimize(touch); };
    director().getEventDispatcher().addListener(listener, node);
    return listener;
}

// A running scene holding a game layer with its track of `tiles` and its buttons, under an
// overlay with buttons of its own; the game layer hears the taps nothing above claims.
Scene* gameScene(int tiles) {
    director().reset();
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    Node* layer = Node::create();
    scene->addChild(layer);
    layer->addChild(movingTiles(tiles));
    listener(layer, true);
    Node* overlay = Node::create();
    scene->addChild(overlay, 100);
    for (int i = 0; i < kButtons; ++i) {
        Node* button = Node::create();
        (i % 2 ? overlay : layer)->addChild(button, 10 + i);
        listener(button, false);
    }
    director().mainLoop(kFrame);
    return scene;
}

void TapInTheGameScene(benchmark::State& state) {
    gameScene(static_cast<int>(state.range(0)));
    EventDispatcher& events = director().getEventDispatcher();
    for (auto _ : state) {
        events.dispatchTouchBegan(0, {270, 400});
        events.dispatchTouchEnded(0, {270, 400});
    }
    state.SetComplexityN(state.range(0));
    director().reset();
}
BENCHMARK(TapInTheGameScene)->RangeMultiplier(4)->Range(64, 4096)->Complexity();

// Removes a track of N tiles from a scene that holds another N moving tiles: each tile that
// goes takes its actions with it.
void RemoveATrack(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    Scene* scene = gameScene(tiles);
    for (auto _ : state) {
        state.PauseTiming();
        Node* leaving = movingTiles(tiles);
        scene->addChild(leaving);
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
        leaving->removeFromParent();
    }
    state.SetComplexityN(tiles);
    state.counters["ns_per_tile"] = benchmark::Counter(
        static_cast<double>(tiles),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    director().reset();
}
BENCHMARK(RemoveATrack)
    ->RangeMultiplier(4)
    ->Range(64, 4096)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
