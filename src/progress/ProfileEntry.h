#pragma once

#include <string>
#include <vector>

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
    // What loading this node would reset or drop of what the player earned (progress, stars,
    // hints, tiers), as dotted names ("progress.basic"); empty when it reads whole. A node of
    // the wrong kind (null, an array for an object, text for a number) counts; a missing key
    // does not, it reads as the empty value as ever.
    virtual std::vector<std::string> Losses(const JSONNode& data) const {
        (void)data;
        return {};
    }
    // Whether a node reads as the number it holds: a number, or text that is all a number.
    static bool ReadsAsNumber(const JSONNode& node);
    // The section's key in the profile document.
    virtual const std::string& key() const = 0;
};

}  // namespace tessel
