// What one frame of the engine costs with a board's worth of moving nodes.
#include <benchmark/benchmark.h>

#include "engine/director.h"
#include "engine/scene.h"
#include "moving_tiles.h"

namespace {

using namespace engine;

// A scene of `count` moving tiles under one track node.
Node* buildBoard(int count) {
    Director* director = Director::getInstance();
    // The library may call a benchmark function several times to settle its iteration count, so
    // each call starts by clearing the scene of the one before.
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Node* track = movingTiles(count);
    scene->addChild(track);
    // One frame runs before the timed loop, keeping first-frame costs out of the measurement.
    director->mainLoop(1.0f / 60.0f);
    return track;
}

void FrameWithMovingNodes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    buildBoard(count);
    Director* director = Director::getInstance();
    for (auto _ : state)
        director->mainLoop(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    // Inverting the rate gives time divided by iterations times `count`, in seconds: a 1 ms frame
    // over 2000 nodes is 5e-7, or 500 ns each.
    state.counters["ns_per_node"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    director->reset();
}
BENCHMARK(FrameWithMovingNodes)->Arg(2000)->Unit(benchmark::kMicrosecond);

void NodeToWorld(benchmark::State& state) {
    Node* track = buildBoard(2000);
    Node* tile = track->getChildren().back();
    float sum = 0.0f;
    for (auto _ : state) {
        // Moving the parent on each pass changes the tile's world position, so the previous
        // conversion's result cannot serve again.
        track->setPositionY(track->getPositionY() + 0.01f);
        sum += tile->convertToWorldSpace({0.0f, 0.0f}).y;
        benchmark::DoNotOptimize(sum);
    }
    Director::getInstance()->reset();
}
BENCHMARK(NodeToWorld);

}  // namespace

BENCHMARK_MAIN();
