/*
 * Passes an address to SDL_OpenURL; a failure is logged and the caller isn't told.
 */
#include "engine/sdl/device.h"

#include <SDL.h>

#include "engine/log.h"

namespace engine {

void SdlDevice::openUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        log("device: cannot open \"%s\": %s", url.c_str(), SDL_GetError());
}

}  // namespace engine
