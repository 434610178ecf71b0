/*
 * Opens a real SDL window, runs a plain red scene through the Director and SdlRenderer, and checks
 * the middle pixel of the captured frame. Without a display in the environment the test is
 * skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sdl/display.h"
#include "engine/sdl/renderer.h"
#include "support/render_fixture.h"

using namespace engine;

namespace {

// A variable that is set but empty counts as no display.
bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Needs a real screen: labelled "display" and skipped without one.
TEST(WindowOnDisplay, DrawsTheSceneWithTheBestRendererItGets) {
    if (!hasDisplay())
        GTEST_SKIP() << "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    auto display = SdlDisplay::openWindow("HexHop test", 270, 480, {});
    ASSERT_NE(display, nullptr);
    Director& director = *Director::getInstance();
    director.reset();
    const Size frame = display->frameSize();
    director.setFrameSize(frame.width, frame.height);
    // The design height is fixed at 960 and the width follows the frame: 270x480 gives 540x960.
    director.setDesignResolutionSize(frame.width * 960.0f / frame.height, 960.0f,
                                     ResolutionPolicy::NoBorder);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({255, 0, 0, 255}));
    director.runWithScene(scene);
    {
        // The inner scope ends this renderer before the display whose SDL renderer it draws with.
        SdlRenderer renderer(display->renderer());
        director.mainLoop(1.0f / 60.0f);
        renderer.drawFrame(director);
        // The frame is read before present, since SDL does not promise to keep the back buffer
        // after it.
        const FrameCapture captured = display->capture();
        EXPECT_TRUE(desktop_testing::colorNear(captured.at(captured.width / 2, captured.height / 2),
                                               desktop_testing::kRed));
        display->present();
        director.reset();
    }
}

}  // namespace
