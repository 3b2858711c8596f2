#pragma once

#include "progress/ProfileEntry.h"

namespace tessel {

// "player": the counters of the player's progress and the privacy consent.
class ProfilePlayer : public ProfileEntry {
public:
    ProfilePlayer() { Reset(); }

    // Hints start at "profile.initialHints" (5 when the configuration lacks it).
    void Reset() override;
    void Load(const JSONNode& data, int version) override;
    std::vector<std::string> Losses(const JSONNode& data) const override;
    engine::Json Save(engine::DateTime timestamp) override;
    const std::string& key() const override;

    // The counters never go below 0: a negative value is stored as 0.
    int stars() const { return m_stars; }
    void SetStars(int stars);
    int hints() const { return m_hints; }
    void SetHints(int hints);
    // Adds `count` hints (takes them when negative), never past the int range nor below 0.
    void GrantHints(int count);
    int levelsCompleted() const { return m_levelsCompleted; }
    void SetLevelsCompleted(int levels);
    bool consentGranted() const { return m_consentGranted; }
    void SetConsentGranted(bool granted) { m_consentGranted = granted; }

private:
    int m_stars = 0;
    int m_hints = 0;
    int m_levelsCompleted = 0;
    bool m_consentGranted = false;
};

}  // namespace tessel
