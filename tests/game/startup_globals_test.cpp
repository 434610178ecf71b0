/*
 * Checks that the global skin and phase catalogues start empty.
 */
#include <gtest/gtest.h>

#include "Configs.h"

TEST(Catalogues, StartEmpty) {
    EXPECT_TRUE(Ex_Skins.empty());
    EXPECT_TRUE(Ex_Fases.empty());
}
