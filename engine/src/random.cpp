/*
 * Keeps one generator for randomInt and a replaceable source of shuffle seeds, with the clock as
 * fallback. seedEveryRandomStream fixes both, and std::rand as well, to make a run repeatable.
 */
#include "engine/random.h"

#include <chrono>
#include <utility>

#include "engine/log.h"

namespace engine {
namespace {

std::mt19937& generator() {
    // Starts from the library's default seed, so until seedRandom is called the sequence is the
    // same in each run.
    static std::mt19937 shared;
    return shared;
}

std::function<uint32_t()>& seedSource() {
    static std::function<uint32_t()> source;
    return source;
}

}  // namespace

void seedRandom(uint32_t seed) {
    generator().seed(seed);
}

void seedEveryRandomStream(uint32_t seed) {
    seedRandom(seed);
    std::srand(seed);
    setShuffleSeedSource([seed] { return seed; });
}

int randomInt(int min, int max) {
    ENGINE_CHECK(min <= max, "randomInt: min is greater than max");
    // Both ends are included in the result.
    if (min > max)
        std::swap(min, max);
    return std::uniform_int_distribution<int>(min, max)(generator());
}

uint32_t shuffleSeed() {
    if (seedSource())
        return seedSource()();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}

void setShuffleSeedSource(std::function<uint32_t()> source) {
    seedSource() = std::move(source);
}

}  // namespace engine
