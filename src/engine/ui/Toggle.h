#pragma once

#include <vector>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off control. Its mark (a graphic, usually on a child) is drawn only while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> OnValueChanged;

    Toggle() = default;
    // Leaves its group however it goes, woken or not.
    ~Toggle() override;

    bool IsOn() const { return m_isOn; }
    // Raises OnValueChanged when the value changes.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Graphic* GetGraphic() const { return m_graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* GetGroup() const { return m_group; }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    bool Submit() override;

protected:
    void OnEnable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowMark();

    bool m_isOn = false;
    Ref<Graphic> m_graphic;
    ToggleGroup* m_group = nullptr;
};

// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    // Lets its toggles go however it goes, woken or not.
    ~ToggleGroup() override;

    bool GetAllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }
    // The toggle that is on, or null. Members stay members while inactive.
    Toggle* GetActiveToggle() const;
    const std::vector<Toggle*>& Toggles() const { return m_toggles; }

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void TurnedOn(Toggle* toggle);

    bool m_allowSwitchOff = false;
    std::vector<Toggle*> m_toggles;
};

}  // namespace engine
