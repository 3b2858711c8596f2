/*
 * Turns changes of enabled state, node activity and pending destruction into lifecycle hooks,
 * calling one only when the state really changes.
 */
#include "engine/Component.h"

#include "engine/Node.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    Refresh(true);
}

void Component::Refresh(bool allowAwake) {
    const auto nodeActive = [this] {
        return m_node && m_node->IsActiveInHierarchy() && !m_pendingDestroy;
    };
    if (nodeActive() && !m_awoken) {
        if (!allowAwake) return;
        m_awoken = true;
        Awake();
    }
    // The node is asked again because Awake may have deactivated it.
    const bool shouldLive = m_awoken && nodeActive() && m_enabled;
    if (shouldLive && !m_live) {
        // Set before the hook, so a Refresh from inside OnEnable does not call it twice.
        m_live = true;
        if (!m_started) s_awaitingStart = true;
        OnEnable();
    } else if (!shouldLive && m_live) {
        m_live = false;
        OnDisable();
    }
}

}  // namespace engine
