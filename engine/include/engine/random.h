// The engine's random draws: one seedable generator behind every random integer, and the game's
// double shuffle, whose second pass takes its seed from one replaceable source so tests and
// replays can fix every draw.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

namespace engine {

void seedRandom(uint32_t seed);

// Fixes every random stream at once: the engine's generator and std::srand take the seed, and
// shuffleSeed() returns it.
void seedEveryRandomStream(uint32_t seed);

// Uniform in [min, max], both included.
int randomInt(int min, int max);

// The seed of the double shuffle's second pass: the system clock's time since the epoch in
// nanoseconds, cut to 32 bits, unless a source is set.
uint32_t shuffleSeed();

// Replaces where shuffleSeed() comes from; an empty function restores the clock.
void setShuffleSeedSource(std::function<uint32_t()> source);

// The old standard random shuffle, fed by the C library's std::rand.
template <typename T>
void shuffleWithCRand(std::vector<T>& items) {
    for (size_t i = 1; i < items.size(); ++i) {
        const size_t j = static_cast<size_t>(std::rand()) % (i + 1);
        if (j != i)
            std::iter_swap(items.begin() + static_cast<std::ptrdiff_t>(i),
                           items.begin() + static_cast<std::ptrdiff_t>(j));
    }
}

// The game's shuffle of its music queue, block bag and tips: the C-rand shuffle, then a uniform
// shuffle driven by a minimal-standard LCG (16807, 0, 2147483647) seeded with shuffleSeed().
template <typename T>
void shuffleTwice(std::vector<T>& items) {
    shuffleWithCRand(items);
    std::minstd_rand0 generator(shuffleSeed());
    std::shuffle(items.begin(), items.end(), generator);
}

}  // namespace engine
