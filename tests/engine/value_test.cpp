/*
 * Checks the variant type that holds the game's data: reading absent keys, converting between
 * kinds, and copying. Nested maps and lists are built in place, then read through chained indexing
 * or changed through the references that the as... methods return.
 */
#include "engine/value.h"

#include <gtest/gtest.h>

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;

TEST(Value, MissingKeysReadAsEmptyWithoutInserting) {
    const Value catalogue(ValueMap{{"1", Value(ValueMap{{"NOME", Value("Ana")}})}});
    EXPECT_EQ(catalogue["1"]["NOME"].asString(), "Ana");
    EXPECT_EQ(catalogue["2"]["NOME"].asString(), "");
    EXPECT_EQ(catalogue["2"]["CUSTO"].asInt(), 0);
    EXPECT_FALSE(catalogue["2"]["LIBERADO"].asBool());
    EXPECT_TRUE(catalogue["2"].asValueMap().empty());
    // A lookup that inserted, as std::map's own operator[] does, would leave two entries here.
    EXPECT_EQ(catalogue.asValueMap().size(), 1u);

    const ValueMapIntKey worlds{{0, Value(ValueMap{})}};
    EXPECT_TRUE(engine::valueAt(worlds, 7).isNull());
    EXPECT_EQ(worlds.size(), 1u);
}

TEST(Value, ConvertsBetweenKinds) {
    struct Case {
        Value value;
        int asInt;
        bool asBool;
        std::string asString;
    };
    // Fractions are cut toward zero, so -3.5 gives -3, and 1e12 is held at the largest 32-bit
    // integer. The texts "0" and "false" read as false.
    const Case cases[] = {
        {Value(), 0, false, ""},
        {Value(true), 1, true, "true"},
        {Value(42), 42, true, "42"},
        {Value(2.75f), 2, true, "2.75"},
        {Value(-3.5), -3, true, "-3.5"},
        {Value("17"), 17, true, "17"},
        {Value("0"), 0, false, "0"},
        {Value("false"), 0, false, "false"},
        {Value(1e12), 2147483647, true, "1e+12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
    EXPECT_EQ(Value(1.11f).asFloat(), 1.11f);
}

TEST(Value, CopiesAreDeepAndNestedMapsMutateInPlace) {
    Value worlds(
        ValueMapIntKey{{3, Value(ValueMap{{"BLOCOS", Value(ValueVector{Value("T_04")})}})}});
    // Taken before the changes below, which must reach only the original: its list grows to two,
    // the copy's stays at one.
    Value copy = worlds;

    worlds.asIntKeyMap()[3].asValueMap()["1_TUTO"] = Value(30);
    worlds.asIntKeyMap()[3].asValueMap()["BLOCOS"].asValueVector().push_back(Value("T_04"));

    EXPECT_EQ(worlds[3]["1_TUTO"].asInt(), 30);
    EXPECT_EQ(worlds[3]["BLOCOS"].asValueVector().size(), 2u);
    EXPECT_TRUE(copy[3]["1_TUTO"].isNull());
    EXPECT_EQ(copy[3]["BLOCOS"].asValueVector().size(), 1u);
    EXPECT_FALSE(worlds == copy);
}
