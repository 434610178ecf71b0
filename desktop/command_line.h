// The executable's command line: what each option means, its checks and the help text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    // Headless runs without --frames stop after two seconds.
    static constexpr int kDefaultHeadlessFrames = 120;

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::string settingsPath;
    // Two or three lower-case letters: the flag's, else the locale's.
    std::string languageCode;
    // The flag's, else the environment's; empty when neither gives one: the game's own applies.
    std::string supportUrl;
    std::string storeUrl;
    bool headless = false;
    // Unset: until the window closes (windowed) or kDefaultHeadlessFrames (headless).
    std::optional<int> frames;
    std::optional<uint32_t> seed;
    std::string screenshotPath;
    // Unset: the last frame.
    std::optional<int> screenshotFrame;
    std::string inputPath;
    bool help = false;

    // How many frames the run lasts; unset for a window left open until it is closed.
    std::optional<int> frameLimit() const;
};

struct ParsedCommandLine {
    Options options;
    // Empty when the line was good.
    std::string error;
};

// environment: reads a variable (null when unset), so tests can pass their own.
using Environment = const char* (*)(const char* name);

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments,
                                   Environment environment);
ParsedCommandLine parseCommandLine(int argc, char** argv);

std::string helpText();

}  // namespace desktop
