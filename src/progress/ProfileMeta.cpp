/*
 * Holds the session count and two timestamps and converts them to and from JSON. Saving is not
 * read-only: it renews the modified time in the object before writing it.
 */
#include "progress/ProfileMeta.h"

#include "data/JSONUtils.h"
#include "engine/Clock.h"
#include "engine/Json.h"

namespace tessel {

void ProfileMeta::Reset() {
    m_sessions = 0;
    m_createdTimestamp = engine::Clock::UtcNow();
    // Copied, not read from the clock again, so both times of a new profile are exactly equal.
    m_modifiedTimestamp = m_createdTimestamp;
}

void ProfileMeta::Load(const JSONNode& data, int /*version*/) {
    if (data == nullptr) return;
    m_sessions = data["sessions"].AsInt();
    m_createdTimestamp = JSONUtils::DecodeDate(data["createdTimestamp"], engine::DateTime());
    m_modifiedTimestamp = JSONUtils::DecodeDate(data["modifiedTimestamp"], engine::DateTime());
}

engine::Json ProfileMeta::Save(engine::DateTime timestamp) {
    // Kept in the member, so modifiedTimestamp() reports this save afterwards.
    m_modifiedTimestamp = timestamp.Ticks() == 0 ? engine::Clock::UtcNow() : timestamp;
    engine::Json node = engine::Json::object();
    node["sessions"] = m_sessions;
    node["createdTimestamp"] = JSONUtils::EncodeDate(m_createdTimestamp);
    node["modifiedTimestamp"] = JSONUtils::EncodeDate(m_modifiedTimestamp);
    return node;
}

const std::string& ProfileMeta::key() const {
    static const std::string KEY = "meta";
    return KEY;
}

}  // namespace tessel
