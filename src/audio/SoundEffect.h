#pragma once

#include <functional>
#include <memory>

#include "audio/SoundEffectProperties.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace tessel {

// One pooled player of the sound-effect manager: an audio source on its own object that plays
// one effect at a time and keeps the effect's tag counts.
class SoundEffect : public engine::Component {
public:
    enum class State { STOPPED = 0, PLAYING = 1, PAUSED = 2 };
    // Called when a sound ends by itself (not when it is stopped).
    using OnFinished = std::function<void(SoundEffect&)>;

    // False when there is nothing to play, the player is busy, a tag is full or the picked clip
    // is empty.
    bool Play(std::shared_ptr<const SoundEffectProperties> props, engine::Vector3 pos,
              engine::Node* attach, bool loop, bool is3DSound, float volume, float pitch,
              OnFinished callback);
    // Each answers whether the state changed.
    bool Stop();
    bool Pause();
    bool Resume();

    State state() const { return m_state; }
    // 0 while paused.
    float volume() const;
    // Acts only while playing or paused.
    void volume(float value);

    engine::AudioSource* Source() const { return m_source.Get(); }
    const std::shared_ptr<const SoundEffectProperties>& Properties() const { return m_properties; }

protected:
    void Awake() override;
    void Update() override;

private:
    State m_state = State::STOPPED;
    std::shared_ptr<const SoundEffectProperties> m_properties;
    engine::Ref<engine::AudioSource> m_source;
    engine::Ref<engine::Node> m_attach;
    bool m_attached = false;
    OnFinished m_callback;
};

}  // namespace tessel
