/*
 * Settles the session's language once, at construction, and passes web addresses to an external
 * opener process. The language comes from a chain of fallbacks in which the first usable source
 * wins. openUrl starts a child process without waiting for it and keeps its pid, so its outcome is
 * collected by a later openUrl or by the destructor.
 */
#include "engine/desktop/desktop_device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/http_client.h"
#include "engine/log.h"

extern char** environ;

namespace engine {
namespace {

constexpr const char* kOpener = "xdg-open";
constexpr std::string_view kEnglish = "en";

bool hasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
}

}  // namespace

std::string languageOfLocale(std::string_view locale) {
    // Without a separator `end` is npos and substr keeps the whole name, so "pt" passes unchanged,
    // while "C.UTF-8" shrinks to "C" and fails the length test.
    const size_t end = locale.find_first_of("_-.@");
    const std::string_view language = locale.substr(0, end);
    // ISO 639 codes have two or three letters; "C" and "POSIX" name no language.
    if (language.size() < 2 || language.size() > 3)
        return {};
    std::string code;
    for (char c : language) {
        const auto letter = static_cast<unsigned char>(c);
        if (!std::isalpha(letter) || letter > 0x7f)
            return {};
        code.push_back(static_cast<char>(std::tolower(letter)));
    }
    return code;
}

std::string chooseLanguageCode(std::string_view flag,
                               const std::function<const char*(const char*)>& environment) {
    if (!flag.empty()) {
        std::string code = languageOfLocale(flag);
        if (!code.empty())
            return code;
        // A string_view need not end in a null, hence the explicit length.
        log(LogLevel::Warning, "Device", "no language in \"%.*s\"; using the locale",
            static_cast<int>(flag.size()), flag.data());
    }
    // The first variable that is set decides, as for any program of the session.
    constexpr std::array<const char*, 3> kVariables{"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* variable : kVariables) {
        const char* value = environment(variable);
        if (!value || !*value)
            continue;
        // A variable that is set but names no language ends the search: LC_ALL="C" with
        // LANG="pt_BR.UTF-8" gives "en", not "pt".
        std::string code = languageOfLocale(value);
        return code.empty() ? std::string(kEnglish) : code;
    }
    return std::string(kEnglish);
}

DesktopDevice::DesktopDevice(std::string_view language)
    : _code(chooseLanguageCode(language, [](const char* name) { return std::getenv(name); })) {}

DesktopDevice::~DesktopDevice() {
    reapOpeners();
}

void DesktopDevice::openUrl(const std::string& url) {
    reapOpeners();
    if (!isWebUrl(url)) {
        log(LogLevel::Warning, "Device", "not opening %s: only http and https addresses are opened",
            url.c_str());
        return;
    }
    if (!hasDisplay()) {
        log(LogLevel::Info, "Device", "no display; would open %s", url.c_str());
        return;
    }
    // The address goes as one argument to a fixed program: no shell ever reads it.
    std::string program = kOpener;
    // argv needs writable, null-terminated strings, so the constant name and the const url are
    // copied into locals that outlive the spawn call.
    std::string argument = url;
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, which is why strerror gets `failed` and not
    // errno.
    const int failed = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv.data(), environ);
    if (failed) {
        log(LogLevel::Error, "Device", "could not run %s for %s: %s", kOpener, url.c_str(),
            std::strerror(failed));
        return;
    }
    log(LogLevel::Info, "Device", "opening %s", url.c_str());
    _openers.push_back(pid);
}

// WNOHANG keeps this from blocking the caller: 0 means the opener still runs and its pid stays
// listed. A finished one is dropped, and so is a pid that waitpid reports as an error, since it
// could never be collected. The logged status is the raw wait value, so on Linux exit code 3
// prints as 768.
void DesktopDevice::reapOpeners() {
    std::erase_if(_openers, [](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == 0)
            return false;
        if (done == pid && (!WIFEXITED(status) || WEXITSTATUS(status) != 0))
            log(LogLevel::Error, "Device", "%s did not open the page (status %d)", kOpener, status);
        return true;
    });
}

}  // namespace engine
