/*
 * Routes clicks with button 0 and submits through Click, which raises OnClick only while the
 * button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/Node.h"

namespace engine {

const std::string& Button::GetName() const {
    static const std::string NONE;
    return GetNode() ? GetNode()->GetName() : NONE;
}

bool Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    OnClick.Raise();
    return true;
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    Click();
}

}  // namespace engine
