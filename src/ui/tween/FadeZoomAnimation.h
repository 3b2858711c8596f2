#pragma once

#include <cstdint>
#include <functional>

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Ref.h"

namespace tessel {

// Makes an element appear: its alpha fades in while it shrinks from a large scale to its normal
// size, after an optional delay. Runs on game time, so a paused game holds it.
//
//   INITIAL          construction; start values
//   ANIMATION_DELAY  Animate with a delay; start values until the delay has passed
//   ANIMATING        startCallback on entry; eases to the end values over `duration`
//   DONE             end values; completeCallback after a finished animation (not after Skip)
class FadeZoomAnimation : public engine::Component {
public:
    enum class State : int32_t { INITIAL = 0, ANIMATION_DELAY = 1, ANIMATING = 2, DONE = 3 };
    using CompleteCallback = std::function<void(FadeZoomAnimation&)>;

    // Per-object settings.
    float zoomStart = 5.0f;
    float zoomEnd = 1.0f;
    float alphaStart = 0.0f;
    float alphaEnd = 1.0f;
    float duration = 0.25f;
    float delay = 0.0f;
    bool playOnAwake = true;
    CompleteCallback startCallback;
    CompleteCallback completeCallback;

    void Animate();
    void Animate(float newDelay) {
        delay = newDelay;
        Animate();
    }
    // Jumps to the end values without calling completeCallback.
    void Skip() { SetState(State::DONE); }
    bool done() const { return m_state == State::DONE; }
    State GetState() const { return m_state; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void SetState(State state);
    void Apply(float alpha, float zoom);

    State m_state = State::INITIAL;
    float m_timer = 0.0f;
    engine::Ref<engine::Graphic> m_graphic;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
};

}  // namespace tessel
