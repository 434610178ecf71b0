#include "engine/global_state.h"

#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "engine/director.h"
#include "engine/file_source.h"
#include "engine/random.h"
#include "engine/services.h"

namespace engine {
namespace {

std::vector<std::function<void()>>& registeredResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

GlobalReset::GlobalReset(std::function<void()> reset) {
    registeredResets().push_back(std::move(reset));
}

void resetGlobalState(std::optional<uint32_t> seed) {
    // The scene goes while the services it may call on are still there.
    Director::getInstance()->reset();
    Services::reset();
    FileSource::instance().setSearchPaths({});
    if (seed) {
        seedEveryRandomStream(*seed);
    } else {
        const uint32_t drawn = std::random_device{}();
        seedRandom(drawn);
        std::srand(drawn);
        setShuffleSeedSource({});
    }
    // After the engine's own: a global of the game may still be touched as its nodes go.
    for (const auto& reset : registeredResets())
        reset();
}

}  // namespace engine
