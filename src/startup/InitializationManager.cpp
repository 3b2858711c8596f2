/*
 * Collects the enabled managers of the current world, sorts them by priority and calls Init on
 * them in turn. Entering INITIALIZING through SetState builds the list; InitNext then moves
 * m_index along it, once per Update or in a loop under InitAll. When InitNext finds nothing left,
 * the state becomes DONE and OnManagersInitialized is raised. A manager enabled after the list was
 * built is not picked up.
 */
#include "startup/InitializationManager.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "startup/ManagerBase.h"

namespace tessel {

InitializationManager::~InitializationManager() {
    // A duplicate that is destroyed must not clear the pointer to the first one.
    if (instance == this) instance = nullptr;
}

void InitializationManager::Awake() {
    if (instance && instance != this) {
        m_index = 0;
        engine::Node::Destroy(GetNode());
        return;
    }
    instance = this;
    m_state = State::IDLE;
}

void InitializationManager::Init() {
    if (m_state == State::IDLE) SetState(State::INITIALIZING);
}

void InitializationManager::InitAll() {
    if (m_state != State::IDLE) return;
    SetState(State::INITIALIZING);
    while (InitNext()) {
    }
    SetState(State::DONE);
}

float InitializationManager::progress() const {
    if (m_state == State::DONE) return 1.0f;
    // With 8 managers and 2 handled this gives 0.25. The empty list is excluded because it would
    // divide by zero.
    if (m_state == State::INITIALIZING && !m_managers.empty()) {
        return static_cast<float>(m_index) / static_cast<float>(m_managers.size());
    }
    return 0.0f;
}

void InitializationManager::Update() {
    // DONE is reached one Update after the last manager, in the call that finds none left.
    if (m_state == State::INITIALIZING && !InitNext()) SetState(State::DONE);
}

void InitializationManager::SetState(State state) {
    m_state = state;
    switch (state) {
        case State::INITIALIZING: {
            m_managers.clear();
            std::vector<ManagerBase*> found;
            if (engine::World* world = engine::World::Current()) {
                world->WalkAll(false, [&](const engine::Node& node) {
                    for (ManagerBase* manager : node.GetComponents<ManagerBase>()) {
                        if (manager->IsEnabled()) found.push_back(manager);
                    }
                    return true;
                });
            }
            // Managers of equal priority keep the order in which the walk found them.
            std::stable_sort(found.begin(), found.end(), [](ManagerBase* a, ManagerBase* b) {
                return ManagerBase::Sort(a, b) < 0;
            });
            for (ManagerBase* manager : found)
                m_managers.push_back({manager, manager->LifeToken()});
            m_index = 0;
            break;
        }
        case State::DONE:
            if (OnManagersInitialized.HasSubscribers()) OnManagersInitialized.Raise();
            break;
        case State::IDLE:
            break;
    }
}

bool InitializationManager::InitNext() {
    if (m_index < 0 || static_cast<size_t>(m_index) >= m_managers.size()) return false;
    const Entry& entry = m_managers[static_cast<size_t>(m_index)];
    // A manager destroyed since it was collected counts as handled.
    if (!entry.life.expired() && !entry.manager->IsDestroyed()) {
        entry.manager->Init();
        engine::Application::MemoryCleanup();
    }
    ++m_index;
    return true;
}

}  // namespace tessel
