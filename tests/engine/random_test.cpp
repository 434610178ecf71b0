/*
 * Checks random integers and the two-pass shuffle under fixed seeds, so that runs repeat. The
 * generator, the C library's rand and the shuffle's seed source are global state, so the tests set
 * what they depend on before comparing results. Setting an empty function gives the default seed
 * source back; a replacement left in place would feed its fixed seed to later shuffles.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <numeric>
#include <set>
#include <vector>

namespace {

TEST(Random, IntsFillTheInclusiveRange) {
    struct Case {
        int min;
        int max;
    };
    // The pairs at INT_MIN and INT_MAX catch range arithmetic that overflows an int, such as max +
    // 1.
    const Case cases[] = {{0, 0}, {3, 7}, {-2, 2}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 2}};
    engine::seedRandom(1);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 1000; ++i) {
            const int drawn = engine::randomInt(c.min, c.max);
            ASSERT_GE(drawn, c.min);
            ASSERT_LE(drawn, c.max);
            seen.insert(drawn);
        }
        // With 1000 draws over at most five values, a missed value is all but impossible. For
        // -2..2 the set must hold 2 - (-2) + 1 = 5.
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min + 1)
            << c.min << ".." << c.max;
    }
}

TEST(Random, SameSeedSameSequence) {
    const auto draws = [](uint32_t seed) {
        engine::seedRandom(seed);
        std::vector<int> out;
        for (int i = 0; i < 50; ++i)
            out.push_back(engine::randomInt(0, 1000));
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

TEST(Random, DoubleShuffleIsAPermutationFixedByItsTwoSeeds) {
    const auto shuffled = [](unsigned cSeed, uint32_t clockSeed) {
        std::srand(cSeed);
        engine::setShuffleSeedSource([clockSeed] { return clockSeed; });
        std::vector<int> items(10);
        std::iota(items.begin(), items.end(), 0);
        engine::shuffleTwice(items);
        engine::setShuffleSeedSource({});
        return items;
    };
    const std::vector<int> first = shuffled(1, 42);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // Replays rely on this exact order: C-rand shuffle first, then the LCG one.
    EXPECT_EQ(first, (std::vector<int>{3, 2, 8, 9, 5, 4, 1, 7, 0, 6}));
    EXPECT_EQ(shuffled(1, 42), first);
    // Changing either seed alone must change the order, so neither can be ignored.
    EXPECT_NE(shuffled(2, 42), first);
    EXPECT_NE(shuffled(1, 43), first);

    std::vector<int> empty;
    engine::shuffleTwice(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(Random, ShuffleSeedSourceCanBeReplacedAndRestored) {
    engine::setShuffleSeedSource([] { return 42u; });
    EXPECT_EQ(engine::shuffleSeed(), 42u);
    engine::setShuffleSeedSource({});
    EXPECT_NE(engine::shuffleSeed(), 42u);
}

}  // namespace
