/*
 * Compares managers by priority and reads that priority from template settings; the number is only
 * stored here, and acts when InitializationManager sorts.
 */
#include "startup/ManagerBase.h"

namespace tessel {

int ManagerBase::Sort(const ManagerBase* manager1, const ManagerBase* manager2) {
    if (!manager1 || !manager2 || manager1->IsDestroyed() || manager2->IsDestroyed()) return 0;
    if (manager1->m_initializationPriority < manager2->m_initializationPriority) return -1;
    return manager1->m_initializationPriority > manager2->m_initializationPriority ? 1 : 0;
}

void ManagerBase::ReadSettings(ManagerBase& manager, const engine::Json& settings) {
    // Without the key, the priority set by the constructor stays.
    manager.m_initializationPriority =
        engine::json::Int(settings, "initializationPriority", manager.m_initializationPriority);
}

}  // namespace tessel
