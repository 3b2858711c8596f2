#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace tessel {

// Squashes a button a little while it is held and lets it spring back on release.
//
//   IDLE       at the original scale
//   PRESSING   pointer down (on an interactable button): smooths towards original x m_scale
//   PRESSED    held at original x m_scale
//   RELEASING  pointer up or gone: smooths back to the original scale, then IDLE
class MenuButtonPressAnimation : public engine::Component,
                                 public engine::IPointerDownHandler,
                                 public engine::IPointerUpHandler,
                                 public engine::IPointerExitHandler {
public:
    enum class State : int32_t { IDLE = 0, PRESSING = 1, PRESSED = 2, RELEASING = 3 };

    // Per-object settings.
    float m_scale = 0.95f;
    float m_duration = 0.035f;

    State GetState() const { return m_state; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void SetState(State state);

    State m_state = State::IDLE;
    float m_timer = 0.0f;
    engine::Vector2 m_originalScale{0.0f, 0.0f};
    engine::Vector2 m_velocity{};
    engine::Ref<engine::Button> m_button;
};

}  // namespace tessel
