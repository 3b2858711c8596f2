#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
}

namespace tessel {

class Level;
class Piece;
class Tweener;

// Draws the eye to the hint button when the player seems stuck: its tweens play after a while
// without a placement or a hint, and at once after a failed drop, for a few seconds at a time.
class HintButtonHighlight : public engine::Component {
public:
    enum class State { IDLE = 0, ANIMATING = 1, INACTIVE = 2 };

    static constexpr float DEFAULT_IDLE_DURATION = 10.0f;
    static constexpr float DEFAULT_ANIMATION_DURATION = 5.0f;

    State state() const { return m_state; }
    // The level whose events it follows; by default the one nearest to it in the scene.
    void SetLevel(Level* level) { m_level = level; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetState(State state);
    bool ButtonInteractable() const;
    // Events of another level in the process (a second board) are not this button's.
    bool Mine(const Level* level) const { return !m_level || level == m_level; }
    bool Mine(const Piece* piece) const;

    State m_state = State::IDLE;
    float m_timer = 0.0f;
    engine::Button* m_button = nullptr;
    Level* m_level = nullptr;
    std::vector<Tweener*> m_tweeners;
    float m_idleDuration = DEFAULT_IDLE_DURATION;
    float m_animationDuration = DEFAULT_ANIMATION_DURATION;
    engine::Event<Level*, bool>::Token m_started = 0, m_complete = 0;
    engine::Event<Level*>::Token m_hintShown = 0;
    engine::Event<Piece*>::Token m_placed = 0, m_released = 0;
};

}  // namespace tessel
