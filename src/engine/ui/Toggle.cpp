#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/Graphic.h"

namespace engine {

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = graphic;
    ShowMark();
}

void Toggle::ShowMark() {
    if (Graphic* mark = m_graphic.Get()) mark->SetEnabled(m_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (m_group == group) return;
    if (m_group) m_group->Unregister(this);
    m_group = group;
    if (m_group) m_group->Register(this);
    if (m_group && m_isOn) m_group->TurnedOn(this);
}

void Toggle::OnEnable() {
    ShowMark();
}

// Destructors rather than OnDestroy: a component that never woke gets no OnDestroy, and either
// side may be freed first.
Toggle::~Toggle() {
    if (m_group) m_group->Unregister(this);
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn) return;
    m_isOn = on;
    ShowMark();
    if (on && m_group) m_group->TurnedOn(this);
    if (notify) OnValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button == 0) Submit();
}

bool Toggle::Submit() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    // In a group the one that is on stays on, unless the group lets it go.
    if (m_isOn && m_group && !m_group->GetAllowSwitchOff()) return false;
    SetIsOn(!m_isOn);
    return true;
}

Toggle* ToggleGroup::GetActiveToggle() const {
    for (Toggle* t : m_toggles) {
        if (t->IsOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(m_toggles.begin(), m_toggles.end(), toggle) == m_toggles.end()) {
        m_toggles.push_back(toggle);
    }
}

void ToggleGroup::Unregister(Toggle* toggle) {
    m_toggles.erase(std::remove(m_toggles.begin(), m_toggles.end(), toggle), m_toggles.end());
}

void ToggleGroup::TurnedOn(Toggle* toggle) {
    // Copy: turning others off raises their events, whose handlers may change the group.
    const std::vector<Toggle*> others = m_toggles;
    for (Toggle* t : others) {
        if (t != toggle && t->IsOn()) t->SetIsOn(false);
    }
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : m_toggles)
        t->m_group = nullptr;
}

}  // namespace engine
