/*
 * Checks random picks and shuffles against a second generator. Many tests seed the shared Random,
 * start a RandomGenerator from the same seed and repeat by hand the draws the helper should make;
 * where the final states are compared too, equality shows that it drew just as often. Where a seed
 * would hardly ever hit an edge, a computed state forces the draw instead. Random is global, so it
 * must be seeded right before the call under test.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "util/Base32.h"
#include "util/Utils.h"

using engine::Random;
using engine::RandomGenerator;
using tessel::Utils;

namespace {

// A generator state whose next output is exactly `output`, found by running the output
// scrambler of xoshiro128** backwards, so a test can force a draw of exactly 0 or exactly 1.
RandomGenerator::State StateWithNextOutput(uint32_t output) {
    // Newton's iteration for the inverse modulo 2^32; x must be odd, or none exists. For odd x, x
    // * x is 1 modulo 8, so starting from x gives 3 right bits and each round doubles them: 6, 12,
    // 24, 48. Unsigned wraparound does the modulo.
    auto inverse = [](uint32_t x) {
        uint32_t inv = x;
        for (int i = 0; i < 5; ++i)
            inv *= 2u - x * inv;
        return inv;
    };
    // The scrambler is rotl(s[1] * 5, 7) * 9, so its steps are undone from the outside in: divide
    // by 9, rotate right by 7, divide by 5.
    const uint32_t rotated = output * inverse(9u);
    const uint32_t product = (rotated >> 7) | (rotated << 25);
    // Only the second word feeds the output. The 1 in the first keeps the state from being all
    // zero when output is 0, since xoshiro never leaves that state.
    return {1u, product * inverse(5u), 0u, 0u};
}

class UtilsRandom : public ::testing::Test {
protected:
    // Random outlives each test, so it goes back to a fixed seed for whatever runs next in the
    // process.
    void TearDown() override { Random::InitState(0); }
};

TEST_F(UtilsRandom, ForcedStatesGiveTheEndsOfTheFloatRange) {
    Random::SetState(StateWithNextOutput(0));
    EXPECT_EQ(Random::Value(), 0.0f);
    // An output of all ones gives exactly 1, so float draws include their upper bound, unlike the
    // integer Range used below.
    Random::SetState(StateWithNextOutput(0xffffffffu));
    EXPECT_EQ(Random::Value(), 1.0f);
}

TEST_F(UtilsRandom, ShuffleSwapsFromTheBackWithOneDrawPerPosition) {
    for (uint32_t seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        std::vector<int> list = {10, 20, 30};
        Random::InitState(seed);
        Utils::Shuffle(list);

        RandomGenerator replay(seed);
        std::vector<int> expected = {10, 20, 30};
        // Position 2 may swap with 0 to 2 and position 1 with 0 to 1. Position 0 has no choice
        // left, so it draws nothing; a third draw would make the states differ.
        std::swap(expected[2], expected[static_cast<size_t>(replay.Range(0, 3))]);
        std::swap(expected[1], expected[static_cast<size_t>(replay.Range(0, 2))]);
        EXPECT_EQ(list, expected);
        EXPECT_EQ(Random::GetState(), replay.GetState()) << "exactly two draws";
    }
}

TEST_F(UtilsRandom, ShuffleWorksOnArraysAndLeavesTinyOrNullListsAlone) {
    Random::InitState(7);
    std::array<int, 4> array = {1, 2, 3, 4};
    Utils::Shuffle(array);
    RandomGenerator replay(7);
    std::array<int, 4> expected = {1, 2, 3, 4};
    for (int i = 4; i > 1; --i)
        std::swap(expected[static_cast<size_t>(i - 1)],
                  expected[static_cast<size_t>(replay.Range(0, i))]);
    EXPECT_EQ(array, expected);

    // With fewer than two elements there is nothing to swap, so the state must not move.
    const auto before = Random::GetState();
    std::vector<int> one = {5};
    std::vector<int> none;
    std::vector<int>* null = nullptr;
    Utils::Shuffle(one);
    Utils::Shuffle(none);
    Utils::Shuffle(null);
    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_EQ(Random::GetState(), before) << "nothing drawn";
}

TEST_F(UtilsRandom, RandomElementIsOneDrawOverTheCount) {
    const std::vector<std::string> list = {"a", "b", "c", "d", "e"};
    for (uint32_t seed = 0; seed < 50; ++seed) {
        Random::InitState(seed);
        RandomGenerator replay(seed);
        EXPECT_EQ(Utils::GetRandomElement(list), list[static_cast<size_t>(replay.Range(0, 5))]);
        EXPECT_EQ(Random::GetState(), replay.GetState());
    }
}

TEST_F(UtilsRandom, RandomElementOfNothingIsTheDefaultAndDrawsNothing) {
    Random::InitState(3);
    const auto before = Random::GetState();
    const std::vector<engine::Vector2> vectors;
    EXPECT_EQ(Utils::GetRandomElement(vectors), engine::Vector2(0.0f, 0.0f));
    const std::vector<int*>* null = nullptr;
    EXPECT_EQ(Utils::GetRandomElement(null), nullptr);
    EXPECT_EQ(Random::GetState(), before);
}

TEST_F(UtilsRandom, WeightedPickOverZeroOneZeroNeverGivesTheLast) {
    const std::vector<char> list = {'a', 'b', 'c'};
    const std::map<char, float> weights = {{'a', 0.0f}, {'b', 1.0f}, {'c', 0.0f}};
    auto weight = [&](char c) { return weights.at(c); };
    for (uint32_t seed = 0; seed < 300; ++seed) {
        Random::InitState(seed);
        RandomGenerator replay(seed);
        // The pick is the first element whose running total reaches r. The totals are 0, 1, 1:
        // only r = 0 stops at 'a', a larger r stops at 'b', and 'c' adds nothing that 'b' has not
        // already reached.
        const float r = replay.Range(0.0f, 1.0f);
        const char picked = Utils::GetRandomElementByWeight(list, weight);
        EXPECT_EQ(picked, r == 0.0f ? 'a' : 'b') << "seed " << seed;
        EXPECT_EQ(Random::GetState(), replay.GetState()) << "one float draw";
    }
    // A draw of exactly 0 ties with the weight-0 first element; exactly the sum gives the middle.
    Random::SetState(StateWithNextOutput(0));
    EXPECT_EQ(Utils::GetRandomElementByWeight(list, weight), 'a');
    Random::SetState(StateWithNextOutput(0xffffffffu));
    EXPECT_EQ(Utils::GetRandomElementByWeight(list, weight), 'b');
}

TEST_F(UtilsRandom, WeightedPickDrawsOverTheSumAndTiesGoToTheEarlierElement) {
    const std::vector<int> list = {1, 2, 3};  // weights equal to the values, sum 6
    for (uint32_t seed = 0; seed < 300; ++seed) {
        Random::InitState(seed);
        RandomGenerator replay(seed);
        const float r = replay.Range(0.0f, 6.0f);
        // Running totals are 1, 3 and 6, so r = 2.5 passes the 1 and stops at the 3, giving
        // element 2.
        const int expected = r <= 1.0f ? 1 : r <= 3.0f ? 2 : 3;
        EXPECT_EQ(
            Utils::GetRandomElementByWeight(list, [](int v) { return static_cast<float>(v); }),
            expected);
    }
    // r = 6 exactly is the running total at the last element.
    Random::SetState(StateWithNextOutput(0xffffffffu));
    EXPECT_EQ(Utils::GetRandomElementByWeight(list, [](int v) { return static_cast<float>(v); }),
              3);
    // Weights 1, 0 and r = 1: both running totals reach r; the earlier element wins.
    const std::vector<int> pair = {7, 8};
    Random::SetState(StateWithNextOutput(0xffffffffu));
    EXPECT_EQ(Utils::GetRandomElementByWeight(pair, [](int v) { return v == 7 ? 1.0f : 0.0f; }), 7);
}

TEST_F(UtilsRandom, WeightFunctionIsCalledForTheSumAndAgainWhileWalking) {
    const std::vector<int> list = {0, 1, 2, 3};
    std::vector<int> calls;
    Random::SetState(StateWithNextOutput(0));  // r = 0: the walk stops at the first element
    Utils::GetRandomElementByWeight(list, [&](int v) {
        calls.push_back(v);
        return 1.0f;
    });
    // Four calls make the sum, then the walk asks for element 0 again and stops, since 1 >= 0.
    // Weights are not cached, so a weight function has to give the same answer both times.
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(UtilsRandom, WeightedPickFallsBackToTheFirstWhenNothingQualifies) {
    // All-negative weights: the sum is below every running total's reach.
    const std::vector<int> list = {4, 5};
    // Running totals are -1 and then -2. The second can never be the first to reach r, so 4 comes
    // from the walk or from the fallback, whatever the seed.
    Random::InitState(1);
    EXPECT_EQ(Utils::GetRandomElementByWeight(list, [](int) { return -1.0f; }), 4);
}

TEST_F(UtilsRandom, WeightedPickWithoutAListOrAFunctionGivesTheDefault) {
    Random::InitState(5);
    const auto before = Random::GetState();
    const std::vector<int> empty;
    const std::vector<int> list = {1};
    const std::vector<int>* null = nullptr;
    // An empty std::function, a null function pointer and a bare nullptr have different types, so
    // each is passed once. Calling an empty std::function would throw.
    std::function<float(int)> noFunction;
    float (*noPointer)(int) = nullptr;
    EXPECT_EQ(Utils::GetRandomElementByWeight(empty, [](int) { return 1.0f; }), 0);
    EXPECT_EQ(Utils::GetRandomElementByWeight(null, [](int) { return 1.0f; }), 0);
    EXPECT_EQ(Utils::GetRandomElementByWeight(list, noFunction), 0);
    EXPECT_EQ(Utils::GetRandomElementByWeight(list, noPointer), 0);
    EXPECT_EQ(Utils::GetRandomElementByWeight(list, nullptr), 0);
    EXPECT_EQ(Random::GetState(), before);
}

TEST_F(UtilsRandom, RandomKeyUsesTheMapOrder) {
    // std::map sorts its keys, so index 0 is "a" although "b" is listed first.
    const std::map<std::string, int> map = {{"b", 2}, {"a", 1}, {"c", 3}};
    const std::vector<std::string> ordered = {"a", "b", "c"};
    for (uint32_t seed = 0; seed < 50; ++seed) {
        Random::InitState(seed);
        RandomGenerator replay(seed);
        EXPECT_EQ(Utils::GetRandomKey(map), ordered[static_cast<size_t>(replay.Range(0, 3))]);
    }
    const std::map<std::string, int> empty;
    EXPECT_EQ(Utils::GetRandomKey(empty), "");
}

TEST_F(UtilsRandom, RandomKeyByWeightFollowsTheEntryOrder) {
    // An insertion-ordered dictionary: a vector of pairs.
    const std::vector<std::pair<std::string, float>> packs = {
        {"common", 3.0f}, {"rare", 1.0f}, {"never", 0.0f}};
    for (uint32_t seed = 0; seed < 300; ++seed) {
        Random::InitState(seed);
        RandomGenerator replay(seed);
        // Running totals are 3, 4, 4. The last entry only repeats the total of "rare", so no r up
        // to 4 gets as far as it.
        const float r = replay.Range(0.0f, 4.0f);
        EXPECT_EQ(Utils::GetRandomKeyByWeight(packs), r <= 3.0f ? "common" : "rare");
    }
    const std::map<std::string, float> empty;
    const std::map<std::string, float>* null = nullptr;
    EXPECT_EQ(Utils::GetRandomKeyByWeight(empty), "");
    EXPECT_EQ(Utils::GetRandomKeyByWeight(null), "");
}

TEST_F(UtilsRandom, Base32RandomDrawsEachDigitAndAvoidsALeadingZeroWhenAsked) {
    for (uint32_t seed = 0; seed < 100; ++seed) {
        Random::InitState(seed);
        RandomGenerator replay(seed);
        const std::string code = tessel::Base32::Random(6, false);
        std::string expected;
        // Index 0 is left out for the first digit only, as the flag is false; the other five use
        // all 32. Each digit costs one draw, left to right.
        expected += tessel::Base32::DIGITS[static_cast<size_t>(replay.Range(1, 32))];
        for (int i = 1; i < 6; ++i)
            expected += tessel::Base32::DIGITS[static_cast<size_t>(replay.Range(0, 32))];
        EXPECT_EQ(code, expected);
        EXPECT_NE(code.front(), '0');
    }
    Random::InitState(9);
    RandomGenerator replay(9);
    EXPECT_EQ(tessel::Base32::Random(1, true),
              std::string(1, tessel::Base32::DIGITS[static_cast<size_t>(replay.Range(0, 32))]));
    EXPECT_EQ(tessel::Base32::Random(0, false), "");
}

}  // namespace
