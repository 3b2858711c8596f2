/*
 * Expands a 32-bit seed into the generator's four words, turns raw draws into bounded integers and
 * floats, and holds the shared generator and the session's seed. SeedSession picks the seed and
 * loads it into that generator. The generator and session seed are reset with each run, the fixed
 * seed only with a launch.
 */
#include "engine/Random.h"

#include <random>

#include "engine/FrontEnd.h"
#include "engine/Singletons.h"

namespace engine {

namespace {
uint32_t SplitMix32(uint32_t& z) {
    z += 0x9e3779b9u;
    uint32_t r = z;
    r = (r ^ (r >> 16)) * 0x85ebca6bu;
    r = (r ^ (r >> 13)) * 0xc2b2ae35u;
    return r ^ (r >> 16);
}
}  // namespace

void RandomGenerator::InitState(uint32_t seed) {
    // z moves by an odd constant and each mixing step is reversible, so the four words all differ
    // and cannot all be zero.
    uint32_t z = seed;
    for (auto& word : m_state)
        word = SplitMix32(z);
}

void RandomGenerator::SetState(const State& state) {
    m_state = state;
    // An all-zero state would only ever produce zeros.
    if (m_state[0] == 0 && m_state[1] == 0 && m_state[2] == 0 && m_state[3] == 0) InitState(0);
}

uint32_t RandomGenerator::BelowRetry(uint32_t bound, uint64_t m) {
    auto low = static_cast<uint32_t>(m);
    // This is 2^32 mod bound, the number of low halves to reject so that every result is equally
    // likely: for bound 6 it is 4, so a low half of 0 to 3 draws again.
    const uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
        m = static_cast<uint64_t>(NextUInt()) * bound;
        low = static_cast<uint32_t>(m);
    }
    return static_cast<uint32_t>(m >> 32);
}

float RandomGenerator::Value() {
    // 24 random bits over 2^24 - 1 steps, so 0 and 1 are both reachable.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

float RandomGenerator::Range(float min, float max) {
    const float t = Value();
    // At t = 1 the sum below may round to something other than max, so max itself is returned.
    if (t >= 1.0f) return max;
    return min + (max - min) * t;
}

RandomGenerator& Random::Shared() {
    static RandomGenerator generator;
    [[maybe_unused]] static const bool once = Singletons::Register(
        "Random", Singletons::Lifetime::RUN, [] { generator = RandomGenerator(); });
    return generator;
}

namespace {
std::optional<uint32_t> s_fixedSeed;
uint32_t s_sessionSeed = 0;
}  // namespace

uint32_t Random::SeedSession(IPlatform* platform) {
    [[maybe_unused]] static const bool once = Singletons::Register(
        "Random session seed", Singletons::Lifetime::RUN, [] { s_sessionSeed = 0; });
    // The optional tells a fixed seed of 0 from no fixed seed.
    if (s_fixedSeed) {
        s_sessionSeed = *s_fixedSeed;
    } else if (platform) {
        s_sessionSeed = platform->EntropySeed();
    } else {
        std::random_device device;
        s_sessionSeed = device();
    }
    InitState(s_sessionSeed);
    return s_sessionSeed;
}

uint32_t Random::SessionSeed() {
    return s_sessionSeed;
}

void Random::FixSessionSeed(std::optional<uint32_t> seed) {
    [[maybe_unused]] static const bool once = Singletons::Register(
        "Random fixed seed", Singletons::Lifetime::LAUNCH, [] { s_fixedSeed.reset(); });
    s_fixedSeed = seed;
}

std::optional<uint32_t> Random::FixedSessionSeed() {
    return s_fixedSeed;
}

}  // namespace engine

namespace engine {

// Defined beside its one caller.
uint32_t IPlatform::EntropySeed() {
    std::random_device device;
    return device();
}

}  // namespace engine
