#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace tessel {

// A button that unfolds a panel of toggles below it; its arrow turns with the panel. Only one
// dropdown is open at a time: opening one snaps every other one shut.
//
//   INITIAL   Refresh, then CLOSED on the next frame
//   CLOSED    arrow at 0 degrees, panel hidden; a click opens
//   OPENING   Refresh, panel shown and unfolding over OPENING_DURATION, OnOpened raised
//   OPEN      arrow at 180 degrees; a click, or a press outside the panel, closes
//   CLOSING   OnClosed raised, folds over CLOSING_DURATION, then CLOSED
class ToggleDropdown : public engine::Component {
public:
    enum class State : int32_t { INITIAL = 0, CLOSED = 1, OPENING = 2, OPEN = 3, CLOSING = 4 };

    static constexpr float OPENING_DURATION = 0.25f;
    static constexpr float CLOSING_DURATION = 0.25f;
    static constexpr engine::Vector3 PANEL_SCALE_CLOSED{1.0f, 0.0001f, 1.0f};
    static constexpr engine::Vector3 PANEL_SCALE_OPEN{1.0f, 1.0f, 1.0f};

    static engine::Event<ToggleDropdown*> OnOpened;
    static engine::Event<ToggleDropdown*> OnClosed;

    // Per-object settings: parts of the element.
    engine::Ref<engine::Button> m_button;
    engine::Ref<engine::Node> m_arrow;
    engine::Ref<engine::Node> m_panel;

    // Sets a toggle of the panel without telling OnToggleChanged.
    void SetToggle(const std::string& name, bool value);
    engine::Toggle* GetToggle(const std::string& name) const;
    State GetState() const { return m_state; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Filled by a dropdown that shows something of its own.
    virtual void Refresh() {}
    virtual void OnToggleChanged(const std::string& /*name*/, bool /*isOn*/) {}

private:
    void SetState(State state);
    void OnButtonClicked();
    void Listen(const std::string& name, engine::Toggle* toggle);
    void Pose(engine::Vector3 scale, float arrowAngle);

    State m_state = State::INITIAL;
    float m_timer = 0.0f;
    std::map<std::string, engine::Ref<engine::Toggle>> m_toggles;
    engine::Event<ToggleDropdown*>::Token m_openedToken = 0;
};

}  // namespace tessel
