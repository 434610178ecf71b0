/*
 * Opens an SDL renderer on a window or on a surface in memory, presents its frames and reads them
 * back as RGBA bytes or a PNG. Both factories build a display piece by piece and return null when
 * a needed step fails, leaving the destructor to release what was made so far. After that the
 * renderer serves both kinds alike, and only the frame size depends on whether there is a window.
 * A capture has to come before the present that ends its frame.
 */
#include "engine/sdl/display.h"

#include "engine/log.h"
#include "engine/png_codec.h"

namespace engine {

Color4B FrameCapture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {0, 0, 0, 0};
    // Rows are packed without padding, four bytes a pixel: in a picture 4 wide, x 1 and y 2 give
    // (2 * 4 + 1) * 4 = 36. An empty capture never gets here, as its zero width and height put
    // every point outside.
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

std::unique_ptr<SdlDisplay> SdlDisplay::openWindow(
    const std::string& title, int width, int height,
    const Application::SurfaceAttributes& attributes) {
    std::unique_ptr<SdlDisplay> display(new SdlDisplay());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log(LogLevel::Error, "Display", "cannot start video: %s", SDL_GetError());
        return nullptr;
    }
    // Set only once video has started, so the destructor's quit matches a successful start even
    // when a later step returns early.
    display->_videoStarted = true;
    // Only a renderer on OpenGL reads these; the others ignore them.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);

    // The attributes have to be set before this call, because SDL applies them when it creates a
    // window for OpenGL.
    display->_window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, width, height,
                                            SDL_WINDOW_SHOWN));
    if (!display->_window) {
        log(LogLevel::Error, "Display", "cannot open a %dx%d window: %s", width, height,
            SDL_GetError());
        return nullptr;
    }
    // Presents wait for the display's refresh, so a frame is never shown half drawn.
    display->_renderer.reset(SDL_CreateRenderer(
        display->_window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!display->_renderer) {
        log(LogLevel::Info, "Display", "no accelerated renderer (%s); drawing in software",
            SDL_GetError());
        display->_renderer.reset(SDL_CreateRenderer(
            display->_window.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC));
    }
    if (!display->_renderer) {
        log(LogLevel::Error, "Display", "cannot draw in the window: %s", SDL_GetError());
        return nullptr;
    }
    // The flags are read back because a renderer may open without the vsync it was asked for. If
    // the query fails, both stay false.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(display->_renderer.get(), &info) == 0) {
        display->_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        display->_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    if (!display->_vsync)
        log(LogLevel::Info, "Display", "presents do not wait for the display; pacing by sleep");
    return display;
}

// Video is never started here and the window stays null, which is what marks the display as
// headless.
std::unique_ptr<SdlDisplay> SdlDisplay::openHeadless(int width, int height) {
    std::unique_ptr<SdlDisplay> display(new SdlDisplay());
    // The software blitters have fast paths for this format (about three times faster than
    // RGBA byte order), and a screen has no alpha of its own either.
    display->_surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888));
    if (!display->_surface) {
        log(LogLevel::Error, "Display", "cannot make a %dx%d surface: %s", width, height,
            SDL_GetError());
        return nullptr;
    }
    // This renderer draws straight into the surface without owning it, so the surface has to
    // outlive it.
    display->_renderer.reset(SDL_CreateSoftwareRenderer(display->_surface.get()));
    if (!display->_renderer) {
        log(LogLevel::Error, "Display", "cannot draw into the surface: %s", SDL_GetError());
        return nullptr;
    }
    display->_software = true;
    return display;
}

SdlDisplay::~SdlDisplay() {
    // Everything drawn with video goes before video stops.
    _renderer.reset();
    // The renderer went first because it draws on the window or the surface. Left to the members'
    // own destruction, all three would go only after the quit below.
    _window.reset();
    _surface.reset();
    if (_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size SdlDisplay::frameSize() const {
    int w = 0, h = 0;
    if (_window)
        SDL_GetWindowSize(_window.get(), &w, &h);
    else
        SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlDisplay::present() {
    SDL_RenderPresent(_renderer.get());
}

FrameCapture SdlDisplay::capture() const {
    FrameCapture frame;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer.get(), &w, &h) != 0 || w <= 0 || h <= 0)
        return frame;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, as the pixel lookup
    // expects; the pitch of w * 4 leaves no gap between rows.
    if (SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             w * 4) != 0) {
        log(LogLevel::Error, "Display", "cannot read the frame back: %s", SDL_GetError());
        return frame;
    }
    // Filled only after a successful read, so a failed one returns a 0 by 0 frame with no bytes,
    // which the screenshot code tests for.
    frame.width = w;
    frame.height = h;
    frame.rgba = std::move(pixels);
    return frame;
}

bool SdlDisplay::saveScreenshot(const std::string& path) const {
    const FrameCapture frame = capture();
    if (frame.rgba.empty()) {
        log(LogLevel::Error, "Display", "no frame to write to \"%s\"", path.c_str());
        return false;
    }
    std::string problem;
    const bool written = savePng(path, frame.width, frame.height, frame.rgba.data(), problem);
    if (!written)
        log(LogLevel::Error, "Display", "cannot write \"%s\": %s", path.c_str(), problem.c_str());
    return written;
}

}  // namespace engine
