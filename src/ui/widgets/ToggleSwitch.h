#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace tessel {

// An on/off switch whose thumb slides along its track. A press starts the slide (with its
// sound) and raises onPressed; onValueChanged comes when the slide ends. Presses during a slide
// are ignored. Return or Space press it when it has the keyboard focus.
//
//   INITIAL      until the first frame, which enters ON or OFF from m_startOn
//   OFF, ON      at rest: end colours and thumb offset
//   TURNING_ON   slides Off -> On over m_transitionDuration, then onValueChanged(true), ON
//   TURNING_OFF  the mirror image, then onValueChanged(false), OFF
class ToggleSwitch : public engine::Selectable {
public:
    enum class State : int32_t { INITIAL = 0, OFF = 1, TURNING_ON = 2, ON = 3, TURNING_OFF = 4 };

    // Per-object settings.
    bool m_startOn = false;
    float m_transitionDuration = 0.15f;
    std::string m_soundEffectID;
    engine::Ref<engine::Image> m_backgroundImage;
    engine::Ref<engine::Image> m_thumbImage;
    engine::Color m_backgroundColorOn{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color m_backgroundColorOff{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color m_backgroundColorDisabled{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color m_thumbColorOn = engine::Color::White();
    engine::Color m_thumbColorOff = engine::Color::White();
    engine::Color m_thumbColorDisabled{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Vector2 m_thumbOffsetOn{};
    engine::Vector2 m_thumbOffsetOff{};

    engine::Event<> onPressed;
    engine::Event<bool> onValueChanged;

    ToggleSwitch();

    bool isOn() const { return m_state == State::TURNING_ON || m_state == State::ON; }
    // A different value starts the slide, with its sound and events; the same value does nothing.
    void isOn(bool value);
    // Jumps to ON or OFF at once, without sound or events.
    void Set(bool value);
    bool interactable() const { return GetInteractable(); }
    void interactable(bool value);
    State GetState() const { return m_state; }

    void OnPointerDown(engine::PointerEventData& e) override;
    bool Submit() override { return Press(); }

protected:
    void Start() override;
    void Update() override;

private:
    bool Press();
    void SetState(State state);
    void Recolour();
    void Pose(engine::Color track, engine::Color thumb);

    State m_state = State::INITIAL;
    float m_timer = 0.0f;
};

}  // namespace tessel
