#pragma once

#include <cstdint>
#include <functional>

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Instance.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"

namespace tessel {

// The one full-screen overlay above every screen and popup. Screens fade out by covering the
// display and the next one fades in by uncovering it; they poll `animating` to know when a fade
// is over.
//
//   HIDDEN      overlay inactive, alpha 0   creation, Hide, end of a fade-in
//   FADING_IN   active, alpha 1 -> 0        FadeIn; HIDDEN after the duration
//   SHOWING     active, alpha 1             Show, end of a fade-out
//   FADING_OUT  active, alpha 0 -> 1        FadeOut; SHOWING after the duration
class Fader : public engine::Component {
public:
    enum class State : int32_t { HIDDEN = 0, FADING_IN = 1, SHOWING = 2, FADING_OUT = 3 };
    using AnimationOverCallback = std::function<void()>;

    static constexpr float DEFAULT_DURATION = 0.125f;
    // A long frame moves a fade on by this much at most, so the player still sees it.
    static constexpr float MAX_STEP = 0.033333335f;
    static const engine::Color DEFAULT_COLOR;

    static inline engine::Instance<Fader> instance{"Fader"};

    Fader() = default;
    ~Fader() override;

    void FadeOut(float duration = DEFAULT_DURATION, AnimationOverCallback callback = nullptr);
    void FadeIn(float duration = DEFAULT_DURATION, AnimationOverCallback callback = nullptr);
    void Show();
    void Hide();

    bool animating() const { return m_state == State::FADING_IN || m_state == State::FADING_OUT; }
    bool showing() const { return m_state == State::SHOWING || m_state == State::FADING_OUT; }
    engine::Color color() const;
    void color(engine::Color value);
    State GetState() const { return m_state; }
    float Alpha() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetState(State state);
    void SetAlpha(float alpha);
    void Finish(State next);

    State m_state = State::HIDDEN;
    float m_timer = 0.0f;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    engine::Ref<engine::Image> m_overlay;
    float m_duration = DEFAULT_DURATION;
    AnimationOverCallback m_callback;
    uint32_t m_stateEntries = 0;  // tells whether a callback started another fade
};

}  // namespace tessel
