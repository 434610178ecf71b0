// The desktop as the game's device: the language it was given and the system browser.
#pragma once

#include <string>

#include "engine/device.h"

namespace engine {

class SdlDevice : public Device {
  public:
    explicit SdlDevice(std::string languageCode) : _languageCode(std::move(languageCode)) {}
    std::string languageCode() const override { return _languageCode; }
    // Hands the address to the desktop's opener as one argument, never through a shell.
    void openUrl(const std::string& url) override;

  private:
    std::string _languageCode;
};

}  // namespace engine
