#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Instance.h"

namespace tessel {

class ManagerBase;

// Initialises every manager of the loaded scenes once, in ascending initialisation priority,
// one per frame so the loading bar keeps moving.
class InitializationManager : public engine::Component {
public:
    enum class State { IDLE = 0, INITIALIZING = 1, DONE = 2 };

    // The first one made; a later one destroys itself.
    static inline engine::Instance<InitializationManager> instance{"InitializationManager"};
    // Raised once every manager is initialised.
    static inline engine::Event<> OnManagersInitialized;

    ~InitializationManager() override;

    // From IDLE: starts initialising, one manager per frame. Otherwise nothing.
    void Init();
    // From IDLE: initialises every manager at once, in the same order, and is done.
    void InitAll();

    bool done() const { return m_state == State::DONE; }
    bool initializing() const { return m_state == State::INITIALIZING; }
    // The share of managers initialised: 0 before, 1 when done.
    float progress() const;
    State GetState() const { return m_state; }
    size_t ManagerCount() const { return m_managers.size(); }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Entry {
        ManagerBase* manager;
        std::weak_ptr<const void> life;  // expires when the manager is freed
    };

    void SetState(State state);
    // Initialises the next manager (skipping one that is gone); false when none is left.
    bool InitNext();

    std::vector<Entry> m_managers;
    State m_state = State::IDLE;
    int m_index = 0;
};

}  // namespace tessel
