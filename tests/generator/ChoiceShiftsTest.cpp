#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Random.h"
#include "generator/ChoiceShifts.h"

namespace {

// The choice ChoiceShifts gives count `count` (1 to 6) for a draw.
uint32_t ChoiceFor(uint32_t draw, uint32_t count) {
    const uint64_t shift = (tessel::ChoiceShifts(draw) >> (8 * (count - 1))) & 0xff;
    EXPECT_EQ(shift % 8, 0u);
    return static_cast<uint32_t>(shift / 8 - 1);
}

bool Rejected(uint32_t draw, uint32_t count) {
    return static_cast<uint32_t>(uint64_t{draw} * count) < count;
}

// The board cutter works out Range(0, count) for every count from one draw; it must pick what
// the shared generator's Range picks from the same draw, or every identifier's level changes.
TEST(ChoiceShifts, PicksWhatTheGeneratorsRangePicksFromTheSameDraw) {
    int compared = 0;
    for (uint32_t seed = 0; seed < 64; ++seed) {
        engine::RandomGenerator generator(seed);
        for (int step = 0; step < 200; ++step) {
            for (uint32_t count = 1; count <= 6; ++count) {
                engine::RandomGenerator peek = generator, ranged = generator;
                const uint32_t draw = peek.NextUInt();
                const int32_t picked = ranged.Range(0, static_cast<int32_t>(count));
                if (Rejected(draw, count)) continue;  // Range draws again; so does the cutter
                ASSERT_EQ(ChoiceFor(draw, count), static_cast<uint32_t>(picked))
                    << "seed " << seed << " step " << step << " count " << count;
                EXPECT_EQ(peek.GetState(), ranged.GetState()) << "one draw each";
                ++compared;
            }
            generator.NextUInt();
        }
    }
    EXPECT_GT(compared, 70000);
}

// At the edges of each choice's share of the draws, where an off-by-one would show.
TEST(ChoiceShifts, AgreesAtTheBoundariesOfEveryChoice) {
    for (uint32_t count = 1; count <= 6; ++count) {
        std::vector<uint32_t> draws = {0u, 1u, 0xffffffffu, 0xfffffffeu, 0x80000000u};
        for (uint64_t k = 1; k < count; ++k) {
            const auto edge = static_cast<uint32_t>(((k << 32) + count - 1) / count);
            draws.insert(draws.end(), {edge - 1, edge, edge + 1});
        }
        for (const uint32_t draw : draws) {
            if (Rejected(draw, count)) continue;
            engine::RandomGenerator generator(1);
            EXPECT_EQ(ChoiceFor(draw, count), generator.BelowGiven(draw, count))
                << "draw " << draw << " count " << count;
        }
    }
}

}  // namespace
