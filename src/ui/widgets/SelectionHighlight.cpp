/*
 * Switches the highlight node on and off with the focus events of its element.
 */
#include "ui/widgets/SelectionHighlight.h"

#include "engine/EventSystem.h"
#include "engine/Node.h"
#include "engine/ui/Selectable.h"

namespace tessel {

void SelectionHighlight::Start() {
    // This element's own highlight stands in for the common focus mark.
    for (engine::Selectable* control : GetNode()->GetComponents<engine::Selectable>())
        control->SetMarksOwnFocus(true);
    // The element may already be selected when this starts, so the first state is read from the
    // event system instead of waiting for OnSelect.
    const engine::EventSystem* events = engine::EventSystem::Current();
    Show(events && events->GetSelected() == GetNode());
}

void SelectionHighlight::OnSelect() {
    Show(true);
}

void SelectionHighlight::OnDeselect() {
    Show(false);
}

void SelectionHighlight::OnDisable() {
    Show(false);
}

// Does nothing when no highlight is set.
void SelectionHighlight::Show(bool visible) {
    if (engine::Node* highlight = m_highlight.Get()) highlight->SetActive(visible);
}

}  // namespace tessel
