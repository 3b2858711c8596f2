#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Instance.h"
#include "engine/Ref.h"
#include "startup/ManagerBase.h"

namespace tessel {

// The game's looping music tracks from "JSON/Music.json", one player each, switched at once or
// with a linear cross-fade. Heard at the player's music volume times a configured modifier.
class MusicManager : public ManagerBase {
public:
    static constexpr const char* FILE_NAME = "JSON/Music.json";

    // The first manager created; cleared when it is freed.
    static inline engine::Instance<MusicManager> instance{"MusicManager"};

    MusicManager();
    ~MusicManager() override;

    void Init() override;

    // An empty or unknown identifier stands for silence.
    void Play(const std::string& id);
    void CrossFade(const std::string& id, float duration);
    void Stop();
    void Pause();
    void Resume();

    // The player's music volume, 0..1.
    float volume() const { return m_masterVolume; }
    void volume(float value);

    // While silenced every track is heard at 0 and the player's volume stays as it is (a
    // full-screen advertisement silences the music this way).
    bool silenced() const { return m_silenced; }
    void silenced(bool value);

    // For views and tests.
    engine::AudioSource* Track(const std::string& id) const;
    engine::AudioSource* CurrentTrack() const { return m_currentTrack.Get(); }
    engine::AudioSource* PreviousTrack() const { return m_previousTrack.Get(); }
    bool crossFadeActive() const { return m_crossFadeActive; }
    bool crossFadePaused() const { return m_crossFadePaused; }

protected:
    void Awake() override;
    void Update() override;

private:
    float HeardVolume() const {
        return m_silenced ? 0.0f : m_masterVolume * m_masterVolumeModifier;
    }

    std::vector<std::pair<std::string, engine::Ref<engine::AudioSource>>> m_tracks;
    engine::Ref<engine::AudioSource> m_currentTrack;
    engine::Ref<engine::AudioSource> m_previousTrack;
    float m_crossFadeTimer = 0.0f;
    float m_crossFadeDuration = 0.0f;
    bool m_crossFadeActive = false;
    bool m_crossFadePaused = false;
    float m_masterVolume = 1.0f;
    float m_masterVolumeModifier = 0.0f;
    bool m_silenced = false;
};

}  // namespace tessel
