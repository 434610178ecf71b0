// What the game asks of the device: its language and the system browser.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Device {
  public:
    virtual ~Device() = default;
    // Two-letter ISO 639-1 code of the device language, lower case ("en", "pt").
    virtual std::string languageCode() const = 0;
    virtual void openUrl(const std::string& url) = 0;
};

// The engine's numbering of device languages; a code it does not know gives 0 (English).
int languageNumberForCode(const std::string& code);

// A device whose language is set by hand and whose browser only remembers what it was asked.
class HeadlessDevice : public Device {
  public:
    explicit HeadlessDevice(std::string code = "en") : _code(std::move(code)) {}
    std::string languageCode() const override { return _code; }
    void openUrl(const std::string& url) override;
    void setLanguageCode(std::string code) { _code = std::move(code); }
    const std::vector<std::string>& openedUrls() const { return _opened; }

  private:
    std::string _code;
    std::vector<std::string> _opened;
};

}  // namespace engine
