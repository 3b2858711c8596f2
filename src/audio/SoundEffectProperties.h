#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

namespace tessel {

// A group of effects that may not sound more than `m_limit` at once (-1: no limit).
struct SoundEffectTag {
    int32_t m_limit = -1;
    int32_t m_count = 0;  // effects with the tag now playing or paused
};

// What one effect identifier plays: one of its clips, picked at random, under its tags. Tags are
// shared with the manager, so their counts run across all effects.
struct SoundEffectProperties {
    std::vector<std::shared_ptr<const engine::AudioClip>> m_clips;  // an entry may be empty
    std::vector<std::shared_ptr<SoundEffectTag>> tags;
};

}  // namespace tessel
