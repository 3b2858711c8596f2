/*
 * Seeds generators, draws from them and compares what comes out with fixed numbers, with a second
 * generator in the same state, or with the limits of a range. Equal states stand for equal
 * futures, so several tests compare GetState as well as the drawn values: that also shows how many
 * draws a call used. The last two tests work on the shared engine::Random, whose state and fixed
 * session seed are static, so they set both up before they check anything.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/FrontEnd.h"
#include "engine/Random.h"

using engine::RandomGenerator;

namespace {

TEST(Random, AFixedSeedGivesAKnownSequenceOnEveryPlatform) {
    // Pinned once: a change here breaks every generated level and saved gift-pack draw.
    RandomGenerator g(12345);
    // A braced list is evaluated left to right, so the three calls land in the array in the order
    // they were drawn.
    const uint32_t expected[] = {g.NextUInt(), g.NextUInt(), g.NextUInt()};
    RandomGenerator again(12345);
    for (uint32_t e : expected)
        EXPECT_EQ(again.NextUInt(), e);

    // Two generators of one build would agree even if the algorithm changed. The literal values
    // for seed 42 are what tie it down.
    RandomGenerator pinned(42);
    std::vector<int32_t> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(pinned.Range(0, 100));
    EXPECT_EQ(draws, (std::vector<int32_t>{66, 12, 11, 81, 7, 2, 1, 25}));
}

TEST(Random, IntegerRangeExcludesTheUpperEndAndReachesEveryValue) {
    RandomGenerator g(7);
    std::set<int32_t> seen;
    // 4 - (-3) gives 7 possible values, -3 to 3. With 2000 draws a missing one points to the
    // range, not to luck, and the fixed seed makes the outcome the same on every run.
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = g.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
}

// A bound worked out from a draw already taken is the bound Range gives, with the same redraws:
// a first draw of 0 leaves a remainder that bounds 3, 5 and 6 must draw again for.
TEST(Random, ABoundFromATakenDrawMatchesRangeAndItsRedraws) {
    const RandomGenerator::State states[] = {{1, 0, 0, 0}, {7, 0, 3, 9}, {1, 2, 3, 4}};
    for (const RandomGenerator::State& state : states) {
        // 2^32 leaves a remainder of 1, 1 and 4 over 3, 5 and 6 and none over 1, 2 and 4, so the
        // loop covers bounds with and without redraws.
        for (uint32_t bound = 1; bound <= 6; ++bound) {
            RandomGenerator byRange, byDraw;
            byRange.SetState(state);
            byDraw.SetState(state);
            const int32_t expected = byRange.Range(0, static_cast<int32_t>(bound));
            // This draw is taken outside BelowGiven, which may take more from the same generator.
            const uint32_t draw = byDraw.NextUInt();
            EXPECT_EQ(byDraw.BelowGiven(draw, bound), static_cast<uint32_t>(expected)) << bound;
            // Equal states mean both ways used up the same number of draws, even where the results
            // would match by chance.
            EXPECT_EQ(byDraw.GetState(), byRange.GetState()) << bound;
        }
    }
    RandomGenerator zero;
    zero.SetState({1, 0, 0, 0});
    EXPECT_EQ(zero.NextUInt(), 0u) << "the case above must start from a draw of 0";
}

// Covers the bounds that are easy to get wrong: equal, reversed, and the full int range, whose
// width of 2^32 - 1 does not fit in an int32_t.
TEST(Random, EmptyAndMirroredIntegerRanges) {
    RandomGenerator g(1);
    const RandomGenerator::State before = g.GetState();
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.GetState(), before) << "an empty range draws nothing";
    for (int i = 0; i < 200; ++i) {
        const int32_t v = g.Range(5, 2);  // mirrored: 2 < v <= 5
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
    }
    // The whole int range works without overflow.
    for (int i = 0; i < 100; ++i)
        g.Range(INT32_MIN, INT32_MAX);
}

TEST(Random, FloatRangesIncludeBothEnds) {
    RandomGenerator g(3);
    // Each starts at the opposite end, so the draws pull both outwards.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        const float v = g.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = g.Range(-2.0f, 2.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 2.0f);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(g.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, SavedStateRestoresTheSequenceExactly) {
    RandomGenerator g(99);
    // Moves the generator off its seeded state, so restoring cannot pass by merely seeding again.
    g.Range(0, 10);
    const RandomGenerator::State saved = g.GetState();
    const int32_t a = g.Range(0, 1000);
    const float b = g.Value();
    g.SetState(saved);
    // The replay must ask for the same kinds of value in the same order as before.
    EXPECT_EQ(g.Range(0, 1000), a);
    EXPECT_EQ(g.Value(), b);
}

TEST(Random, ReseedingRestartsAndDifferentSeedsDiffer) {
    RandomGenerator g(5);
    const uint32_t first = g.NextUInt();
    g.NextUInt();
    g.InitState(5);
    EXPECT_EQ(g.NextUInt(), first);
    EXPECT_NE(RandomGenerator(6).NextUInt(), first);
    RandomGenerator zero;
    zero.SetState({0, 0, 0, 0});  // a dead state is replaced by a live one
    // A live generator may well give one 0, so the two draws are joined and only both being 0
    // fails.
    EXPECT_NE(zero.NextUInt() | zero.NextUInt(), 0u);
}

TEST(Random, TheSharedGeneratorIsSeedable) {
    engine::Random::InitState(2024);
    const int32_t a = engine::Random::Range(0, 1 << 30);
    engine::Random::InitState(2024);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), a);
}

// A platform whose entropy is known.
class KnownEntropy final : public engine::IPlatform {
public:
    explicit KnownEntropy(uint32_t seed) : m_seed(seed) {}
    std::string PersistentDataPath() override { return "."; }
    std::string Version() override { return "0"; }
    std::string DeviceModel() override { return "test"; }
    std::string OperatingSystem() override { return "test"; }
    std::string SystemLanguage() override { return "English"; }
    std::string DeviceUniqueIdentifier() override { return "test"; }
    bool OpenURL(const std::string&) override { return false; }
    bool StartProgram(const std::string&, const std::vector<std::string>&) override {
        return false;
    }
    void MemoryCleanup() override {}
    bool HoldDataLock() override { return true; }
    // Counts its calls, so a test can tell a seed taken from the platform from one that was fixed
    // beforehand.
    uint32_t EntropySeed() override {
        ++m_asked;
        return m_seed;
    }
    int Asked() const { return m_asked; }

private:
    uint32_t m_seed;
    int m_asked = 0;
};

TEST(Random, ASessionIsSeededFromThePlatformsEntropyUnlessASeedIsFixed) {
    // Clears any seed fixed earlier in the process, which would otherwise win over the platform.
    engine::Random::FixSessionSeed(std::nullopt);
    KnownEntropy platform(424242);
    EXPECT_EQ(engine::Random::SeedSession(&platform), 424242u);
    EXPECT_EQ(platform.Asked(), 1);
    EXPECT_EQ(engine::Random::GetState(), RandomGenerator(424242).GetState());
    EXPECT_EQ(engine::Random::SessionSeed(), 424242u);

    engine::Random::FixSessionSeed(7);
    EXPECT_EQ(engine::Random::SeedSession(&platform), 7u);
    EXPECT_EQ(platform.Asked(), 1) << "a fixed seed asks for no entropy";
    EXPECT_EQ(engine::Random::GetState(), RandomGenerator(7).GetState());

    // Without a platform the standard library's device gives it: two sessions differ.
    engine::Random::FixSessionSeed(std::nullopt);
    const uint32_t first = engine::Random::SeedSession(nullptr);
    EXPECT_EQ(engine::Random::GetState(), RandomGenerator(first).GetState());
    // Two independent 32-bit seeds can be equal, but only about once in four billion runs.
    EXPECT_NE(engine::Random::SeedSession(nullptr), first);
}

}  // namespace
