/*
 * Turns the track list of the data file into one looping audio source per track, each on a node
 * created under the manager's own, and decides which of them is heard. Init must run first: it
 * fills the list and takes the volume factors. Play and CrossFade then move the current track, and
 * Update carries a fade on frame by frame. They share the current and previous track and the fade
 * flags, and a null track stands for silence throughout.
 */
#include "audio/MusicManager.h"

#include <algorithm>
#include <exception>

#include "audio/AudioData.h"
#include "audio/AudioSettings.h"
#include "data/Config.h"
#include "data/JSONUtils.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "util/Format.h"

namespace tessel {

MusicManager::MusicManager() {
    if (!instance) instance = this;
}

// An extra manager being freed must not clear the pointer to the first one.
MusicManager::~MusicManager() {
    if (instance == this) instance = nullptr;
}

void MusicManager::Awake() {
    if (instance != this) engine::Log::Warning("Multiple instances of MusicManager found");
}

void MusicManager::Init() {
    try {
        std::vector<DuplicateKey> duplicates;
        const JSONNode root = LoadKeepingFirstKeys(FILE_NAME, duplicates);
        if (!root.IsObject()) {
            engine::Log::Warning(Format("Could not read the music from {0}", FILE_NAME));
            return;
        }
        // Reading stops at a track named a second time.
        size_t readable = root["tracks"].Count();
        // A duplicate's index is the number of distinct tracks before it, so the lowest one is
        // where reading ends. For a, b, a, c the list holds a, b, c and the repeated a has index
        // 2: a and b are created, and the loop stops on reaching c.
        for (const DuplicateKey& twice : duplicates) {
            if (twice.object == "tracks" && twice.index < readable) readable = twice.index;
        }
        size_t read = 0;
        for (const auto& [key, path] : root["tracks"]) {
            const std::string id(key);
            if (read++ == readable || Track(id)) {
                engine::Log::Warning(
                    Format("Reading {0} stopped: a music track is named twice", FILE_NAME));
                // Tracks created so far stay in the list, but the modifier keeps its initial 0 and
                // m_initialized is not set here.
                return;
            }
            engine::Node* node = engine::Node::Create(id, GetNode());
            auto* source = node->AddComponent<engine::AudioSource>();
            source->SetPlayOnAwake(false);
            source->SetLoop(true);
            // A clip that does not load leaves the track silent.
            source->SetClip(path.AsString());
            m_tracks.emplace_back(id, source);
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(Format("Could not read the music from {0}: {1}", FILE_NAME, e.what()));
        return;
    }
    // Must come before the volume call below, which hands the product of both factors to the
    // sources. A player volume of 0.5 with a modifier of 0.8 is heard at 0.4; without the setting
    // the modifier is 0 and the music is mute.
    m_masterVolumeModifier =
        std::clamp(Config::instance->GetValue("settings.musicVolumeModifier", 0.0f), 0.0f, 1.0f);
    volume(AudioSettings::MusicVolume());
    m_initialized = true;
}

engine::AudioSource* MusicManager::Track(const std::string& id) const {
    if (id.empty()) return nullptr;
    for (const auto& [name, source] : m_tracks) {
        if (name == id) return source.Get();
    }
    return nullptr;
}

// Stores the clamped value in the profile settings too, so 1.3 is kept as 1. A running fade sets
// its two shares again in its next Update.
void MusicManager::volume(float value) {
    m_masterVolume = std::clamp(value, 0.0f, 1.0f);
    AudioSettings::SetMusicVolume(m_masterVolume);
    for (const auto& [name, source] : m_tracks) {
        if (engine::AudioSource* s = source.Get()) s->SetVolume(HeardVolume());
    }
}

void MusicManager::silenced(bool value) {
    m_silenced = value;
    for (const auto& [name, source] : m_tracks) {
        if (engine::AudioSource* s = source.Get()) s->SetVolume(HeardVolume());
    }
}

// Asking for the current track again changes nothing, so the music does not start over. An unknown
// identifier gives null, which stops the current track.
void MusicManager::Play(const std::string& id) {
    engine::AudioSource* next = Track(id);
    if (next == m_currentTrack.Get()) return;
    if (engine::AudioSource* current = m_currentTrack.Get()) current->Stop();
    m_currentTrack = next;
    if (next) next->Play();
}

void MusicManager::CrossFade(const std::string& id, float duration) {
    engine::AudioSource* next = Track(id);
    if (next == m_currentTrack.Get()) return;
    // A track still fading out from an earlier fade is let go at once.
    if (engine::AudioSource* dropped = m_previousTrack.Get(); dropped && dropped != next)
        dropped->Stop();
    m_crossFadeTimer = 0.0f;
    m_crossFadeDuration = duration;
    m_crossFadeActive = true;
    m_crossFadePaused = false;
    // The outgoing track has to be saved before m_currentTrack is overwritten in the next step.
    m_previousTrack = m_currentTrack.Get();
    m_currentTrack = next;
    if (next) {
        next->SetVolume(0.0f);
        next->Play();
    }
}

void MusicManager::Update() {
    if (!m_crossFadeActive || m_crossFadePaused) return;
    // Unscaled time keeps the fade going when the game's time scale is changed.
    m_crossFadeTimer += engine::Time::UnscaledDeltaTime();
    const float v = HeardVolume();
    engine::AudioSource* current = m_currentTrack.Get();
    engine::AudioSource* previous = m_previousTrack.Get();
    // Tested before the division below, so a duration of 0 ends the fade in its first Update and
    // never divides by zero.
    if (m_crossFadeTimer >= m_crossFadeDuration) {
        if (current) current->SetVolume(v);
        if (previous) previous->Stop();
        m_previousTrack = nullptr;
        m_crossFadeActive = false;
        return;
    }
    // Linear from 0 to 1 over the fade.
    const float a = std::clamp(m_crossFadeTimer / m_crossFadeDuration, 0.0f, 1.0f);
    // At 0.5 s of a 2 s fade with v = 0.4, a is 0.25: the new track gets 0.1 and the old one 0.3.
    if (current) current->SetVolume(v * a);
    if (previous) previous->SetVolume(v * (1.0f - a));
}

void MusicManager::Stop() {
    for (const auto& [name, source] : m_tracks) {
        if (engine::AudioSource* s = source.Get()) {
            s->SetVolume(0.0f);
            s->Stop();
        }
    }
    m_currentTrack = nullptr;
    m_previousTrack = nullptr;
    m_crossFadeActive = false;
    m_crossFadePaused = false;
}

void MusicManager::Pause() {
    if (engine::AudioSource* current = m_currentTrack.Get()) current->Pause();
    if (m_crossFadeActive) {
        if (engine::AudioSource* previous = m_previousTrack.Get()) previous->Pause();
        // Freezes the timer, so Resume goes on from the same point of the fade.
        m_crossFadePaused = true;
    }
}

void MusicManager::Resume() {
    if (engine::AudioSource* current = m_currentTrack.Get()) current->UnPause();
    if (m_crossFadeActive) {
        if (engine::AudioSource* previous = m_previousTrack.Get()) previous->UnPause();
        m_crossFadePaused = false;
    }
}

}  // namespace tessel
