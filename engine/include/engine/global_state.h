// One reset for the process-wide state a run or a test leaves behind: the engine's singletons,
// every random stream, and the globals other layers register (the game's catalogues,
// singletons and statics). The test fixture, the desktop shell and replays all start with it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

// Ends the running scene and empties the director (scheduler, actions, listeners, input,
// design size), the autorelease pool, the frame and texture caches, the asset search paths and
// the installed services; fixes every random stream to `seed` (seedEveryRandomStream); then
// runs every registered reset in the order registered. Without a seed, as in a player's run:
// one drawn from the system for both generators, and the clock for shuffles. The asset root
// and the log sink stay the caller's.
void resetGlobalState(std::optional<uint32_t> seed);

// Registers the reset of globals outside the engine. A new global registers once, beside its
// definition:    const engine::GlobalReset kClearTrack([] { track.clear(); });
class GlobalReset {
  public:
    explicit GlobalReset(std::function<void()> reset);
};

}  // namespace engine
