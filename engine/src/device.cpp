/*
 * Maps two-letter language codes to fixed numbers and logs and remembers opened addresses instead
 * of launching anything.
 */
#include "engine/device.h"

#include <array>
#include <string_view>

#include "engine/log.h"

namespace engine {
namespace {

struct LanguageCode {
    std::string_view code;
    int number;
};

constexpr std::array<LanguageCode, 19> kLanguages{{
    {"en", 0},  {"zh", 1},  {"fr", 2},  {"it", 3},  {"de", 4},  {"es", 5},  {"nl", 6},
    {"ru", 7},  {"ko", 8},  {"ja", 9},  {"hu", 10}, {"pt", 11}, {"ar", 12}, {"nb", 13},
    {"pl", 14}, {"tr", 15}, {"uk", 16}, {"ro", 17}, {"bg", 18},
}};

}  // namespace

// The match is exact and case-sensitive. An unknown code such as "EN" or "en-US" gives 0, the same
// number as "en".
int languageNumberForCode(const std::string& code) {
    for (const auto& language : kLanguages) {
        if (language.code == code)
            return language.number;
    }
    return 0;
}

void HeadlessDevice::openUrl(const std::string& url) {
    log(LogLevel::Info, "Device", "open %s", url.c_str());
    _opened.push_back(url);
}

}  // namespace engine
