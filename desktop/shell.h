// The desktop's application shell: installs the services, opens the window (or, headless, a
// surface in memory), launches the application and runs its frames until the window closes,
// the game ends or the frames run out, with the screenshot and the scripted inputs asked for.
#pragma once

#include <string>

#include "desktop/command_line.h"
#include "desktop/frame_clock.h"
#include "engine/application.h"
#include "engine/sdl/input.h"

namespace desktop {

// Exit codes of the executable.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// Another copy of the game is playing on the same settings file; nothing ran.
constexpr int kExitInUse = 3;
// Stopped by a signal: this plus its number, as a shell reports it.
constexpr int kExitSignal = 128;

struct RunResult {
    int exitCode = kExitOk;
    int frames = 0;
};

RunResult runShell(const Options& options, engine::Application& app);

// Runs the app's hook for what the window said. Coming back restarts the clocks, so the first
// frame after a resume does not count the time spent away. True when the loop must stop.
bool respond(engine::SdlInput::Signal signal, engine::Application& app, FrameClock& clock,
             FramePacer& pacer, double now);

// Where assets are read from: share/hexhop beside the folder this executable lies in (an
// installed game), else $HEXHOP_ASSETS, else the source tree's assets folder (a build folder).
std::string assetRoot();
// The same choice for an executable at that path, with that value of HEXHOP_ASSETS (null when
// unset).
std::string assetRoot(const std::string& executable, const char* variable);

}  // namespace desktop
