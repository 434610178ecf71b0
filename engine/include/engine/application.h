// The game's side of the application shell: the platform asks it for the drawing surface's
// attributes before the surface exists, tells it once when launching is done, and whenever the
// app goes to the background or comes back.
#pragma once

#include <string>

namespace engine {

class Application {
  public:
    // Bits per channel and buffer, as the game wants them.
    struct SurfaceAttributes {
        int red = 8;
        int green = 8;
        int blue = 8;
        int alpha = 8;
        int depth = 24;
        int stencil = 8;
    };

    virtual ~Application() = default;

    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
    // The addresses this run was given, before launching: the support server's, then the store
    // page's. An empty one leaves the game's own.
    virtual void useAddresses(const std::string&, const std::string&) {}
    // The drawing surface and the services exist; false ends the program.
    virtual bool launch() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
};

}  // namespace engine
