/*
 * Declares the settings section as three nested sections owned by value, with a list of pointers
 * to them for uniform resetting, loading and saving. Callers reach a sub-section through its
 * accessor and change it in place; the setters only store the value, which enters the JSON at the
 * next Save. Each class resets itself in its constructor, so a new object holds the defaults.
 */
#pragma once

#include <string>
#include <vector>

#include "progress/ProfileEntry.h"

namespace tessel {

// "settings": the player's choices, in three sub-sections "general", "audio" and "rating".
class ProfileSettings : public ProfileEntry {
public:
    // "general": interface language (empty: the device's) and reminder notifications.
    class General : public ProfileEntry {
    public:
        // Inside a constructor the virtual call resolves to this class's own Reset, which is the
        // one wanted.
        General() { Reset(); }
        void Reset() override;
        void Load(const JSONNode& data, int version) override;
        engine::Json Save(engine::DateTime timestamp) override;
        const std::string& key() const override;

        const std::string& language() const { return m_language; }
        // Taken by value and moved, so a temporary string is not copied.
        void SetLanguage(std::string language) { m_language = std::move(language); }
        bool notifications() const { return m_notifications; }
        void SetNotifications(bool notifications) { m_notifications = notifications; }

    private:
        std::string m_language;
        bool m_notifications = true;
    };

    // "audio": music and sound-effect volumes, 0..1.
    class Audio : public ProfileEntry {
    public:
        Audio() { Reset(); }
        void Reset() override;
        void Load(const JSONNode& data, int version) override;
        engine::Json Save(engine::DateTime timestamp) override;
        const std::string& key() const override;

        float musicVolume() const { return m_musicVolume; }
        // Stored as given; keeping the value within 0..1 is up to the caller.
        void SetMusicVolume(float volume) { m_musicVolume = volume; }
        float effectsVolume() const { return m_effectsVolume; }
        void SetEffectsVolume(float volume) { m_effectsVolume = volume; }

    private:
        float m_musicVolume = 1.0f;
        float m_effectsVolume = 1.0f;
    };

    // "rating": how the player answered the rating prompt.
    class Rating : public ProfileEntry {
    public:
        Rating() { Reset(); }
        void Reset() override;
        void Load(const JSONNode& data, int version) override;
        engine::Json Save(engine::DateTime timestamp) override;
        const std::string& key() const override;

        int timesShown() const { return m_timesShown; }
        void SetTimesShown(int times) { m_timesShown = times; }
        bool doNotAskAgain() const { return m_doNotAskAgain; }
        void SetDoNotAskAgain(bool value) { m_doNotAskAgain = value; }
        bool rated() const { return m_rated; }
        void SetRated(bool value) { m_rated = value; }

    private:
        int m_timesShown = 0;
        bool m_doNotAskAgain = false;
        bool m_rated = false;
    };

    ProfileSettings();
    // m_entries holds addresses of this object's own members. A copied list would still point into
    // the source object, so copying is ruled out, and with it the implicit move.
    ProfileSettings(const ProfileSettings&) = delete;
    ProfileSettings& operator=(const ProfileSettings&) = delete;

    void Reset() override;
    // Each sub-section gets its node, or is reset when the node lacks it.
    void Load(const JSONNode& data, int version) override;
    engine::Json Save(engine::DateTime timestamp) override;
    const std::string& key() const override;

    // The reference stays valid as long as the settings object lives, since the sub-sections are
    // plain members.
    General& general() { return m_general; }
    const General& general() const { return m_general; }
    Audio& audio() { return m_audio; }
    const Audio& audio() const { return m_audio; }
    Rating& rating() { return m_rating; }
    const Rating& rating() const { return m_rating; }

private:
    General m_general;
    Audio m_audio;
    Rating m_rating;
    // Owns nothing; the constructor fills it with addresses of members, so no entry is null.
    std::vector<ProfileEntry*> m_entries;  // the three above, in document order
};

}  // namespace tessel
