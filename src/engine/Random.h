#pragma once

#include <array>
#include <cstdint>

namespace engine {

// The game's one seedable generator: xoshiro128** seeded through SplitMix32, so the same seed
// gives the same sequence with every compiler and platform. No standard-library distributions.
class RandomGenerator {
public:
    using State = std::array<uint32_t, 4>;

    RandomGenerator() { InitState(0); }
    explicit RandomGenerator(uint32_t seed) { InitState(seed); }

    void InitState(uint32_t seed);
    State GetState() const { return m_state; }
    void SetState(const State& state);

    uint32_t NextUInt();
    // Uniform integer with min <= n < max; min when max equals min. With max below min the
    // range is mirrored: max < n <= min.
    int32_t Range(int32_t min, int32_t max);
    // Uniform float with min <= x <= max, both ends reachable.
    float Range(float min, float max);
    // Uniform float in 0..1, both ends included.
    float Value();

private:
    uint32_t Below(uint32_t bound);
    State m_state{};
};

// The shared generator every random choice of the game goes through.
class Random {
public:
    static RandomGenerator& Shared();
    static void InitState(uint32_t seed) { Shared().InitState(seed); }
    static RandomGenerator::State GetState() { return Shared().GetState(); }
    static void SetState(const RandomGenerator::State& s) { Shared().SetState(s); }
    static int32_t Range(int32_t min, int32_t max) { return Shared().Range(min, max); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static float Value() { return Shared().Value(); }
};

}  // namespace engine
