// The device as a desktop session sees it: the language from the command line or the locale,
// and web pages handed to the desktop's own opener.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device.h"

namespace engine {

class DesktopDevice : public Device {
  public:
    // `language` is the command line's choice ("pt", "pt_BR"); empty reads the locale.
    explicit DesktopDevice(std::string_view language = {});
    ~DesktopDevice() override;
    DesktopDevice(const DesktopDevice&) = delete;
    DesktopDevice& operator=(const DesktopDevice&) = delete;

    std::string languageCode() const override { return _code; }
    // Runs xdg-open with the address as its one argument; without a display it only logs.
    void openUrl(const std::string& url) override;

  private:
    void reapOpeners();

    std::string _code;
    std::vector<pid_t> _openers;
};

// The language part of a locale name, lower case: "pt_BR.UTF-8" gives "pt". "C", "POSIX", an
// empty name and one without a readable language give "".
std::string languageOfLocale(std::string_view locale);

// The command line's choice when it names a language, else the first of LC_ALL, LC_MESSAGES and
// LANG that is set, else English. `environment` reads a variable (null when unset).
std::string chooseLanguageCode(std::string_view flag,
                               const std::function<const char*(const char*)>& environment);

}  // namespace engine
