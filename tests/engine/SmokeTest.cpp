/*
 * Draws from the one-number range 3 to 3, so the seed cannot matter.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"

TEST(Smoke, Builds) { EXPECT_EQ(engine::RandomGenerator(1).Range(3, 3), 3); }
