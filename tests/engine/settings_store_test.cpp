#include "engine/settings_store.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>
#include <variant>

using engine::MemorySettingsStore;

namespace {

void put(MemorySettingsStore& store, const std::string& key,
         const MemorySettingsStore::Stored& stored) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>)
                store.setBool(key, value);
            else if constexpr (std::is_same_v<T, int>)
                store.setInt(key, value);
            else if constexpr (std::is_same_v<T, float>)
                store.setFloat(key, value);
            else
                store.setString(key, value);
        },
        stored);
}

// A settings file edited by hand, or written by another version, may hold a value of another
// kind than the game reads: a number still reads as a number, anything else as the default.
TEST(MemorySettingsStore, AValueOfAnotherKindReadsAsTheNumberItHoldsOrTheDefault) {
    struct Case {
        MemorySettingsStore::Stored stored;
        bool asBool;
        int asInt;
        float asFloat;
        const char* asString;
    };
    constexpr float kBig = 1e30f;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {true, true, 1, 1.0f, "d"},
        {0, false, 0, 0.0f, "d"},
        {2, true, 2, 2.0f, "d"},
        {3.75f, true, 3, 3.75f, "d"},
        // Past what an int holds: the default, never a wrapped or undefined number.
        {kBig, true, 7, kBig, "d"},
        {-kBig, true, 7, -kBig, "d"},
        {kInfinity, true, 7, kInfinity, "d"},
        {std::string("5"), true, 7, 0.5f, "5"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        MemorySettingsStore store;
        put(store, "K", c.stored);
        EXPECT_EQ(store.getBool("K", true), c.asBool);
        EXPECT_EQ(store.getInt("K", 7), c.asInt);
        EXPECT_EQ(store.getFloat("K", 0.5f), c.asFloat);
        EXPECT_EQ(store.getString("K", "d"), c.asString);
    }
}

}  // namespace
