#pragma once

#include <array>
#include <cstdint>
#include <optional>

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

    // Inline: the level generator draws thousands of these per level.
    uint32_t NextUInt() { return Next(m_state); }
    // The same step on a state held by the caller, so a hot loop can keep it in registers and
    // hand it back with SetState: the same draws as NextUInt on a generator in that state.
    static uint32_t Next(State& state) {
        const uint32_t result = Rotl(state[1] * 5u, 7) * 9u;
        const uint32_t t = state[1] << 9;
        state[2] ^= state[0];
        state[3] ^= state[1];
        state[1] ^= state[2];
        state[0] ^= state[3];
        state[2] ^= t;
        state[3] = Rotl(state[3], 11);
        return result;
    }
    // Uniform integer with min <= n < max; min when max equals min. With max below min the
    // range is mirrored: max < n <= min.
    int32_t Range(int32_t min, int32_t max) {
        if (min == max) return min;
        if (max < min) {
            const auto span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
            return static_cast<int32_t>(static_cast<int64_t>(min) - Below(span));
        }
        const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int32_t>(static_cast<int64_t>(min) + Below(span));
    }
    // Below(bound) for a draw already taken with NextUInt: the same result and the same
    // further draws. For callers that work out several bounds from one draw.
    uint32_t BelowGiven(uint32_t draw, uint32_t bound) {
        const uint64_t m = static_cast<uint64_t>(draw) * bound;
        if (static_cast<uint32_t>(m) < bound) return BelowRetry(bound, m);
        return static_cast<uint32_t>(m >> 32);
    }
    // Uniform float with min <= x <= max, both ends reachable.
    float Range(float min, float max);
    // Uniform float in 0..1, both ends included.
    float Value();

private:
    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    // Lemire's multiply-shift with rejection: exact and deterministic. The rejection, rare for
    // the small bounds the game draws, is out of line.
    uint32_t Below(uint32_t bound) { return BelowGiven(NextUInt(), bound); }
    uint32_t BelowRetry(uint32_t bound, uint64_t m);
    State m_state{};
};

class IPlatform;

// The shared generator every random choice of the game goes through.
class Random {
public:
    static RandomGenerator& Shared();
    // Seeds the shared generator for a new session (the engine does so as it starts): from the
    // seed fixed with FixSessionSeed, else from the platform's entropy (the standard library's
    // device source without a platform). Returns the seed, which SessionSeed then gives.
    static uint32_t SeedSession(IPlatform* platform);
    static uint32_t SessionSeed();
    // A fixed seed makes every session of this launch draw the same sequence (tests, the bots,
    // `--seed`); nothing goes back to the entropy.
    static void FixSessionSeed(std::optional<uint32_t> seed);
    static std::optional<uint32_t> FixedSessionSeed();
    static void InitState(uint32_t seed) { Shared().InitState(seed); }
    static RandomGenerator::State GetState() { return Shared().GetState(); }
    static void SetState(const RandomGenerator::State& s) { Shared().SetState(s); }
    static int32_t Range(int32_t min, int32_t max) { return Shared().Range(min, max); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static float Value() { return Shared().Value(); }
};

}  // namespace engine
