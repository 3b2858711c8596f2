/*
 * Drives one backend voice for one clip. Play stores the voice number, the setters pass changes on
 * while it is not negative, and Update notices when the sound has ended and advances the playback
 * time. Stop brings voice, pause flag and time back to rest, and the other methods rely on that
 * state.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"
#include "engine/Time.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again returns before Stop, so a playing sound is not cut off.
    if (clip == m_clip) return;
    Stop();
    m_clip = std::move(clip);
}

bool AudioSource::SetClip(std::string_view resourcePath) {
    // A failed load passes null on, which stops the current sound and drops its clip.
    SetClip(AudioClip::Load(resourcePath));
    return m_clip != nullptr;
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_voice >= 0) Audio::Backend().SetVolume(m_voice, HeardVolume());
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = pitch;
    if (m_voice >= 0) Audio::Backend().SetPitch(m_voice, m_pitch);
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    if (m_voice >= 0) Audio::Backend().SetVolume(m_voice, HeardVolume());
}

void AudioSource::SetSpatialBlend(float blend) {
    m_spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::Play() {
    Stop();
    if (!m_clip) return;
    m_voice = Audio::Backend().Play(m_clip->Handle(), HeardVolume(), m_pitch, m_loop);
    m_time = 0.0f;
}

void AudioSource::Pause() {
    if (m_voice < 0 || m_paused) return;
    Audio::Backend().Pause(m_voice);
    m_paused = true;
}

void AudioSource::UnPause() {
    if (m_voice < 0 || !m_paused) return;
    Audio::Backend().Resume(m_voice);
    m_paused = false;
}

void AudioSource::Stop() {
    if (m_voice >= 0) Audio::Backend().Stop(m_voice);
    m_voice = -1;
    m_paused = false;
    m_time = 0.0f;
}

bool AudioSource::IsPlaying() const {
    return m_voice >= 0 && !m_paused && Audio::Backend().IsPlaying(m_voice);
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    // A paused voice must not reach the test below, where a backend that reports it as not playing
    // would make it look ended.
    if (m_voice < 0 || m_paused) return;
    if (!Audio::Backend().IsPlaying(m_voice)) {
        m_voice = -1;  // it ended
        m_time = 0.0f;
        return;
    }
    // A negative pitch counts as zero, so the time never runs backwards.
    m_time += Time::UnscaledDeltaTime() * std::max(0.0f, m_pitch);
    const float length = m_clip ? m_clip->Length() : 0.0f;
    // Looping wraps the time: at 2.05 seconds into a 2 second clip it becomes 0.05.
    if (m_loop && length > 0.0f) m_time = std::fmod(m_time, length);
}

}  // namespace engine
