/*
 * Runs one sound at a time through the states STOPPED, PLAYING and PAUSED. Play raises the count
 * of each of the effect's tags and Stop lowers it again, so the two must pair up. Update follows
 * the attached node and, once the source has gone quiet, runs the callback and then Stop. The
 * properties stay fixed from Play to Stop because Play refuses a busy player.
 */
#include "audio/SoundEffect.h"

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "engine/Random.h"

namespace tessel {

void SoundEffect::Awake() {
    engine::AudioSource* source = GetNode()->GetComponent<engine::AudioSource>();
    if (!source) source = GetNode()->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetMinDistance(1.0f);
    source->SetMaxDistance(30.0f);
    source->SetRolloff(engine::AudioSource::Rolloff::LINEAR);
    m_source = source;
}

bool SoundEffect::Play(std::shared_ptr<const SoundEffectProperties> props, engine::Vector3 pos,
                       engine::Node* attach, bool loop, bool is3DSound, float volume, float pitch,
                       OnFinished callback) {
    if (!props || m_state != State::STOPPED) return false;
    m_properties = std::move(props);
    for (const auto& tag : m_properties->tags) {
        // With a limit of 2 and a count of 2 the effect is refused; a limit of -1 skips the test.
        if (tag->m_limit > 0 && tag->m_count >= tag->m_limit) return false;
    }
    const auto& clips = m_properties->m_clips;
    if (clips.empty()) return false;
    const auto& clip =
        clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(clips.size())))];
    engine::AudioSource* source = m_source.Get();
    if (!clip || !source) return false;
    // Counted only after the last check that can fail: Stop does nothing for a player that never
    // started, so the counts would stay raised.
    for (const auto& tag : m_properties->tags)
        ++tag->m_count;
    GetNode()->SetPosition({pos.x, pos.y});
    source->SetSpatialBlend(is3DSound ? 1.0f : 0.0f);
    m_attach = attach;
    m_attached = attach != nullptr;
    // Following a node makes the sound spatial even if is3DSound is false.
    if (m_attached) source->SetSpatialBlend(1.0f);
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetLoop(loop);
    source->SetPitch(pitch);
    source->Play();
    m_state = State::PLAYING;
    m_callback = std::move(callback);
    return true;
}

bool SoundEffect::Stop() {
    if (m_state == State::STOPPED) return false;
    if (m_properties) {
        for (const auto& tag : m_properties->tags) {
            if (tag->m_count > 0) --tag->m_count;
        }
    }
    if (engine::AudioSource* source = m_source.Get()) source->Stop();
    m_state = State::STOPPED;
    return true;
}

bool SoundEffect::Pause() {
    if (m_state != State::PLAYING) return false;
    if (engine::AudioSource* source = m_source.Get()) source->Pause();
    m_state = State::PAUSED;
    return true;
}

bool SoundEffect::Resume() {
    if (m_state != State::PAUSED) return false;
    if (engine::AudioSource* source = m_source.Get()) source->UnPause();
    m_state = State::PLAYING;
    return true;
}

float SoundEffect::volume() const {
    const engine::AudioSource* source = m_source.Get();
    if (m_state == State::PAUSED || !source) return 0.0f;
    return source->GetVolume();
}

void SoundEffect::volume(float value) {
    if (m_state == State::STOPPED) return;
    if (engine::AudioSource* source = m_source.Get()) source->SetVolume(value);
}

void SoundEffect::Update() {
    // A paused sound is left out here, or its silence would pass for the end of the sound.
    if (m_state != State::PLAYING) return;
    if (m_attached) {
        // Once the node is gone, the sound goes on at its last position.
        if (engine::Node* followed = m_attach.Get())
            GetNode()->SetPosition(followed->GetPosition());
    }
    engine::AudioSource* source = m_source.Get();
    if (!source || !source->GetClip() || !source->IsPlaying()) {
        // Moved out first so that it runs once. It is called while the state is still PLAYING, so
        // it sees this sound's properties and tag counts.
        OnFinished callback = std::move(m_callback);
        m_callback = nullptr;
        if (callback) callback(*this);
        Stop();
    }
}

}  // namespace tessel
