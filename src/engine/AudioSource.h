#pragma once

#include <memory>
#include <string_view>

#include "engine/Component.h"

namespace engine {

class AudioClip;

// Plays one clip at a time through the front end's audio backend. Many sources may sound at
// once. Paused sources are not playing; a source stops when it is disabled or destroyed.
class AudioSource : public Component {
public:
    enum class Rolloff { LOGARITHMIC, LINEAR, CUSTOM };

    const std::shared_ptr<const AudioClip>& GetClip() const { return m_clip; }
    // Stops what plays; the next Play uses the new clip.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    // A resource path such as "Sound/UI/Click"; false (and no clip) when it does not load.
    bool SetClip(std::string_view resourcePath);

    float GetVolume() const { return m_volume; }
    void SetVolume(float volume);  // clamped to 0..1, heard at once
    float GetPitch() const { return m_pitch; }
    void SetPitch(float pitch);
    bool GetLoop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }  // for the next Play
    bool GetPlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    bool GetMute() const { return m_mute; }
    void SetMute(bool mute);
    // 0 flat, 1 placed in the scene. Kept for the game; a 2-D game hears no difference.
    float GetSpatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float blend);
    float GetMinDistance() const { return m_minDistance; }
    void SetMinDistance(float d) { m_minDistance = d; }
    float GetMaxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float d) { m_maxDistance = d; }
    Rolloff GetRolloff() const { return m_rolloff; }
    void SetRolloff(Rolloff r) { m_rolloff = r; }

    // From the start of the clip (stopping what played).
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const { return m_paused; }
    // Seconds into the clip.
    float GetTime() const { return m_time; }
    // The backend's voice, or -1.
    int GetVoice() const { return m_voice; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float HeardVolume() const { return m_mute ? 0.0f : m_volume; }

    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = true;
    bool m_mute = false;
    float m_spatialBlend = 0.0f;
    float m_minDistance = 1.0f;
    float m_maxDistance = 500.0f;
    Rolloff m_rolloff = Rolloff::LOGARITHMIC;
    int m_voice = -1;
    bool m_paused = false;
    float m_time = 0.0f;
};

}  // namespace engine
