/*
 * Turns keyboard focus into the highlight node's active flag; Start asks the event system
 * directly, so an element already selected by then is lit without waiting for a selection event.
 */
#include "ui/SelectionHighlight.h"

#include "engine/EventSystem.h"
#include "engine/Node.h"

namespace tessel {

void SelectionHighlight::Start() {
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

void SelectionHighlight::Show(bool visible) {
    if (engine::Node* highlight = m_highlight.Get()) highlight->SetActive(visible);
}

}  // namespace tessel
