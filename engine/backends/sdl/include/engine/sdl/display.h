// Where frames are drawn: a window on the screen or, headless, a surface in memory. Both draw
// through one SDL renderer, the software one when nothing better opens.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/geometry.h"
#include "engine/sdl/handles.h"

namespace engine {

// What a display showed, as RGBA bytes, rows from the top.
struct FrameCapture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Transparent black outside the picture.
    Color4B at(int x, int y) const;
};

class SdlDisplay {
  public:
    // Null (with a log line) when no window or renderer can be made.
    static std::unique_ptr<SdlDisplay> openWindow(const std::string& title, int width, int height,
                                                  const Application::SurfaceAttributes& attributes);
    static std::unique_ptr<SdlDisplay> openHeadless(int width, int height);

    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;
    ~SdlDisplay();

    SDL_Renderer* renderer() const { return _renderer.get(); }
    // Null when headless.
    SDL_Window* window() const { return _window.get(); }
    bool isHeadless() const { return _window == nullptr; }
    bool isSoftware() const { return _software; }
    // Presents wait for the display's refresh (never when headless).
    bool hasVsync() const { return _vsync; }
    // The frame's size in the window's coordinates (mouse events use them).
    Size frameSize() const;

    void present();
    // What was drawn since the last present; empty when it cannot be read.
    FrameCapture capture() const;
    // Writes the capture as a PNG; false (with a log line) when it cannot.
    bool saveScreenshot(const std::string& path) const;

  private:
    SdlDisplay() = default;

    SdlPtr<SDL_Window> _window;
    SdlPtr<SDL_Surface> _surface;
    SdlPtr<SDL_Renderer> _renderer;
    bool _software = false;
    bool _vsync = false;
    bool _videoStarted = false;
};

}  // namespace engine
