#pragma once

#include <cstdint>

#include "engine/Event.h"
#include "ui/MenuScreen.h"

namespace tessel {

class Level;
class Tutorial;

// Plays the level manager's current level with a back, a reset and a hint button; a solved
// level leads to the next one. Serves as "game" until the full game screen is in.
class LevelScreen : public MenuScreen {
public:
    enum class State : int32_t { INITIAL = 0, FADING_IN = 1, IDLE = 2, FADING_OUT = 3, DONE = 4 };

    State GetState() const { return m_state; }
    Level* level() const { return m_level; }

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override;
    void OnButtonClicked(const std::string& name) override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetState(State state);
    void StartLevel();
    void UnloadTutorial();

    State m_state = State::INITIAL;
    Level* m_level = nullptr;
    Tutorial* m_tutorial = nullptr;
    bool m_nextPending = false;
    engine::Event<Level*, bool>::Token m_completeToken = 0;
};

}  // namespace tessel
