#pragma once

#include <string>

#include "data/JSONNode.h"
#include "engine/DateTime.h"
#include "engine/JsonFwd.h"

namespace tessel {

// One section of the player's profile (or a sub-section of one). The profile resets, loads and
// saves its sections in a fixed order; each section only knows its own fields.
class ProfileEntry {
public:
    virtual ~ProfileEntry() = default;

    // Back to the state of a new profile. Every section's constructor calls it.
    virtual void Reset() {}
    // Reads the section from its node. An absent (or null) node leaves the section as it is; a
    // key missing from a present node reads as the empty value of its type. Throws for values
    // in the wrong form (a date that is not yyyyMMddHHmmss), which fails the whole load.
    virtual void Load(const JSONNode& data, int version) = 0;
    // The section as a new JSON object; `timestamp` is the time of the save (tick 0: none).
    virtual engine::Json Save(engine::DateTime timestamp) = 0;
    // The section's key in the profile document.
    virtual const std::string& key() const = 0;
};

}  // namespace tessel
