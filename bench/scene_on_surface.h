// An application launched on an off-screen surface of a phone's size, for the frame benchmarks:
// seeded, with the game's assets, and its first frame (every upload) already drawn.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "desktop/shell.h"
#include "engine/application.h"
#include "engine/director.h"
#include "engine/file_source.h"
#include "engine/random.h"
#include "engine/sdl/display.h"
#include "engine/sdl/renderer.h"

struct SceneOnSurface {
    std::unique_ptr<engine::SdlDisplay> display;
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::unique_ptr<engine::Application> app;

    explicit operator bool() const { return display != nullptr; }
};

// Empty, and the benchmark skipped, when there is no surface to draw into.
inline SceneOnSurface launchOnSurface(benchmark::State& state,
                                      std::unique_ptr<engine::Application> app, int width,
                                      int height) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::FileSource::instance().setRoot(desktop::assetRoot());
    engine::seedRandom(1);
    SceneOnSurface scene;
    scene.display = engine::SdlDisplay::openHeadless(width, height);
    if (!scene.display) {
        state.SkipWithError("no surface to draw into");
        return scene;
    }
    scene.renderer = std::make_unique<engine::SdlRenderer>(scene.display->renderer());
    director->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    scene.app = std::move(app);
    scene.app->launch();
    director->mainLoop(1.0f / 60.0f);
    scene.renderer->drawFrame(*director);
    return scene;
}
