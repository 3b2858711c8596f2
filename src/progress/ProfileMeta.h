#pragma once

#include "progress/ProfileEntry.h"

namespace tessel {

// "meta": how often the game was started, and when the profile was made and last saved.
class ProfileMeta : public ProfileEntry {
public:
    ProfileMeta() { Reset(); }

    void Reset() override;
    void Load(const JSONNode& data, int version) override;
    // Stamps the modified time first: `timestamp`, or now (UTC) for tick 0.
    engine::Json Save(engine::DateTime timestamp) override;
    const std::string& key() const override;

    int sessions() const { return m_sessions; }
    void SetSessions(int sessions) { m_sessions = sessions; }
    engine::DateTime createdTimestamp() const { return m_createdTimestamp; }
    engine::DateTime modifiedTimestamp() const { return m_modifiedTimestamp; }

private:
    int m_sessions = 0;
    engine::DateTime m_createdTimestamp;
    engine::DateTime m_modifiedTimestamp;
};

}  // namespace tessel
