/*
 * Implements the three settings sub-sections and the section that drives them through the common
 * ProfileEntry interface. The outer Reset, Load and Save walk m_entries and leave the fields to
 * each sub-section, using its key() as the name in the JSON object. A new sub-section therefore
 * needs its own class and a place in that list.
 */
#include "progress/ProfileSettings.h"

#include "data/JSONUtils.h"
#include "engine/Json.h"

namespace tessel {

// --- general ---

void ProfileSettings::General::Reset() {
    m_language.clear();
    m_notifications = true;
}

void ProfileSettings::General::Load(const JSONNode& data, int /*version*/) {
    if (data == nullptr) return;
    m_language = data["language"].AsString();
    m_notifications = data["notifications"].AsBool();
}

engine::Json ProfileSettings::General::Save(engine::DateTime /*timestamp*/) {
    engine::Json node = engine::Json::object();
    node["language"] = m_language;
    node["notifications"] = m_notifications;
    return node;
}

const std::string& ProfileSettings::General::key() const {
    static const std::string KEY = "general";
    return KEY;
}

// --- audio ---

void ProfileSettings::Audio::Reset() {
    m_musicVolume = 1.0f;
    m_effectsVolume = 1.0f;
}

void ProfileSettings::Audio::Load(const JSONNode& data, int /*version*/) {
    if (data == nullptr) return;
    // A node without this key gives volume 0, not the 1.0 of Reset; only a missing "audio" node
    // brings the defaults back.
    m_musicVolume = data["musicVolume"].AsFloat();
    m_effectsVolume = data["effectsVolume"].AsFloat();
}

engine::Json ProfileSettings::Audio::Save(engine::DateTime /*timestamp*/) {
    engine::Json node = engine::Json::object();
    node["musicVolume"] = JSONUtils::GetJSON(m_musicVolume);
    node["effectsVolume"] = JSONUtils::GetJSON(m_effectsVolume);
    return node;
}

const std::string& ProfileSettings::Audio::key() const {
    static const std::string KEY = "audio";
    return KEY;
}

// --- rating ---

void ProfileSettings::Rating::Reset() {
    m_timesShown = 0;
    m_doNotAskAgain = false;
    m_rated = false;
}

void ProfileSettings::Rating::Load(const JSONNode& data, int /*version*/) {
    if (data == nullptr) return;
    m_timesShown = data["timesShown"].AsInt();
    m_doNotAskAgain = data["doNotAskAgain"].AsBool();
    m_rated = data["rated"].AsBool();
}

engine::Json ProfileSettings::Rating::Save(engine::DateTime /*timestamp*/) {
    engine::Json node = engine::Json::object();
    node["timesShown"] = m_timesShown;
    node["doNotAskAgain"] = m_doNotAskAgain;
    node["rated"] = m_rated;
    return node;
}

const std::string& ProfileSettings::Rating::key() const {
    static const std::string KEY = "rating";
    return KEY;
}

// --- the section ---

ProfileSettings::ProfileSettings() : m_entries{&m_general, &m_audio, &m_rating} {
    // The sub-sections have already reset themselves in their own constructors; this call relies
    // on m_entries being filled, as Reset walks it.
    Reset();
}

void ProfileSettings::Reset() {
    for (ProfileEntry* entry : m_entries)
        entry->Reset();
}

void ProfileSettings::Load(const JSONNode& data, int version) {
    if (data == nullptr) return;
    for (ProfileEntry* entry : m_entries) {
        // Handing a missing node to the sub-section would not do: its Load returns at once and
        // keeps the old values, so the settings of a profile loaded before would survive.
        if (data.HasKey(entry->key())) {
            entry->Load(data[entry->key()], version);
        } else {
            entry->Reset();
        }
    }
}

engine::Json ProfileSettings::Save(engine::DateTime timestamp) {
    engine::Json node = engine::Json::object();
    // The list fixes the order of the calls: "general", then "audio", then "rating".
    for (ProfileEntry* entry : m_entries)
        node[entry->key()] = entry->Save(timestamp);
    return node;
}

const std::string& ProfileSettings::key() const {
    static const std::string KEY = "settings";
    return KEY;
}

}  // namespace tessel
