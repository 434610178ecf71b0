// Drawing tests render into a surface in memory with the software renderer and read pixels
// back; pictures they need are written as PNG files into a folder of their own.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/file_source.h"
#include "engine/png_codec.h"
#include "engine/sdl/display.h"
#include "engine/sdl/handles.h"
#include "engine/sdl/renderer.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "support/headless_app.h"

namespace desktop_testing {

// A folder under the system's temporary one, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        static int counter = 0;
        _path = std::filesystem::temp_directory_path() /
                ("hexhop-desktop-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    std::string file(const std::string& name) const { return (_path / name).string(); }
    const std::filesystem::path& path() const { return _path; }

  private:
    std::filesystem::path _path;
};

using PixelPainter = std::function<engine::Color4B(int x, int y)>;

inline void writePng(const std::string& path, int width, int height, const PixelPainter& paint) {
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = paint(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    std::string problem;
    ASSERT_TRUE(engine::savePng(path, width, height, rgba.data(), problem)) << problem;
}

// A PNG the game wrote, read as a frame; empty when it cannot be read.
inline engine::FrameCapture readPng(const std::string& path) {
    engine::DecodedPng picture = engine::decodePng(path);
    engine::FrameCapture frame;
    if (picture) {
        frame.width = picture.width;
        frame.height = picture.height;
        frame.rgba = std::move(picture.pixels);
    }
    return frame;
}

inline ::testing::AssertionResult colorNear(const engine::Color4B& actual,
                                            const engine::Color4B& expected, int tolerance = 3) {
    const auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
               << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kMagenta{255, 0, 255, 255};

// A headless display of the given frame size with the design area 960 units high, and assets
// read from a folder of the test's own.
class RenderTest : public testing_support::HeadlessTest {
  protected:
    void openFrame(int width, int height) {
        renderer.reset();
        display = engine::SdlDisplay::openHeadless(width, height);
        ASSERT_NE(display, nullptr);
        renderer = std::make_unique<engine::SdlRenderer>(display->renderer());
        director().setFrameSize(static_cast<float>(width), static_cast<float>(height));
        const float factor = 960.0f / static_cast<float>(height);
        director().setDesignResolutionSize(static_cast<float>(width) * factor, 960.0f,
                                           engine::ResolutionPolicy::NoBorder);
    }

    void SetUp() override {
        HeadlessTest::SetUp();
        previousRoot = engine::FileSource::instance().getRoot();
        engine::FileSource::instance().setRoot(assets.path().string());
        openFrame(540, 960);
    }

    void TearDown() override {
        // Scenes hold textures the renderer may still be holding too.
        director().reset();
        renderer.reset();
        display.reset();
        engine::FileSource::instance().setRoot(previousRoot);
        HeadlessTest::TearDown();
    }

    // Draws the running scene as a frame would and reads it back.
    engine::FrameCapture draw() {
        renderer->drawFrame(director());
        return display->capture();
    }

    // The pixel a design point lands on.
    engine::Color4B at(const engine::FrameCapture& frame, float x, float y) const {
        const auto& d = *engine::Director::getInstance();
        const float scale = d.getScaleX();
        return frame.at(static_cast<int>(x * scale), static_cast<int>(frame.height - y * scale));
    }

    // A w x h picture in one colour, as a file under the test's asset folder.
    std::string picture(const std::string& name, int w, int h, engine::Color4B color) {
        writePng(assets.file(name), w, h, [color](int, int) { return color; });
        return name;
    }

    // The same picture as a frame, for nodes that take frames; null when it cannot be read.
    engine::SpriteFrame* pictureFrame(const std::string& name, int w, int h,
                                      engine::Color4B color) {
        engine::Texture* texture =
            engine::TextureCache::instance().addImage(picture(name, w, h, color));
        if (!texture)
            return nullptr;
        return engine::SpriteFrame::create(texture,
                                           {0, 0, static_cast<float>(w), static_cast<float>(h)});
    }

    TempFolder assets;
    std::string previousRoot;
    std::unique_ptr<engine::SdlDisplay> display;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

}  // namespace desktop_testing
