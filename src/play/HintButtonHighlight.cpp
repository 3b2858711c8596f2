/*
 * Runs a small timed state machine for the tweens on the button's node. Update moves it from IDLE
 * to ANIMATING when the idle time runs out and back when the animation time does, while events
 * from Level and Piece restart the wait, start the tweens early or park the machine in INACTIVE.
 * INACTIVE ends when a level start arrives or Start runs. One timer serves both phases, and
 * SetState zeroes it on entry.
 */
#include "play/HintButtonHighlight.h"

#include "data/Config.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "play/Level.h"
#include "play/Piece.h"
#include "play/PlayServices.h"
#include "ui/tween/Tweener.h"

namespace tessel {

void HintButtonHighlight::Start() {
    m_tweeners = GetNode()->GetComponents<Tweener>();
    m_button = GetNode()->GetComponent<engine::Button>();
    // Climbs the ancestors and searches the whole subtree of each, inactive nodes included, so the
    // first hit is the closest level. A level given through SetLevel beforehand skips the search.
    for (engine::Node* n = GetNode()->GetParent(); n && !m_level; n = n->GetParent())
        m_level = n->GetComponentInChildren<Level>(true);
    m_idleDuration =
        Config::instance->GetValue("game.hintButton.idleDuration", DEFAULT_IDLE_DURATION);
    m_animationDuration =
        Config::instance->GetValue("game.hintButton.animationDuration", DEFAULT_ANIMATION_DURATION);
    SetState(State::IDLE);
}

bool HintButtonHighlight::Mine(const Piece* piece) const {
    return !m_level || m_level->Contains(piece);
}

bool HintButtonHighlight::ButtonInteractable() const {
    return m_button && m_button->IsInteractable();
}

void HintButtonHighlight::SetState(State state) {
    m_state = state;
    m_timer = 0.0f;
    for (Tweener* tweener : m_tweeners) {
        tweener->Animate(0.0f);
        if (state == State::ANIMATING) {
            tweener->Play();
        } else {
            tweener->Stop();
        }
    }
}

void HintButtonHighlight::OnEnable() {
    m_started = Level::OnStarted.Subscribe(*this, [this](Level* level, bool) {
        if (Mine(level)) SetState(State::IDLE);
    });
    m_complete = Level::OnComplete.Subscribe(*this, [this](Level* level, bool) {
        if (Mine(level)) SetState(State::INACTIVE);
    });
    m_hintShown = Level::OnHintShown.Subscribe(*this, [this](Level* level) {
        if (!Mine(level)) return;
        // A hint cuts a running animation short, or restarts the wait. INACTIVE is left alone, so
        // a hint cannot wake the button after completion.
        if (m_state == State::ANIMATING) {
            SetState(State::IDLE);
        } else if (m_state == State::IDLE) {
            m_timer = 0.0f;
        }
    });
    m_placed = Piece::OnPlaced.Subscribe(*this, [this](Piece* piece) {
        if (Mine(piece) && m_state == State::IDLE) m_timer = 0.0f;
    });
    m_released = Piece::OnReleased.Subscribe(*this, [this](Piece* piece) {
        if (Mine(piece) && m_state == State::IDLE && ButtonInteractable())
            SetState(State::ANIMATING);
    });
}

void HintButtonHighlight::OnDisable() {
    Level::OnStarted.Unsubscribe(&m_started);
    Level::OnComplete.Unsubscribe(&m_complete);
    Level::OnHintShown.Unsubscribe(&m_hintShown);
    Piece::OnPlaced.Unsubscribe(&m_placed);
    Piece::OnReleased.Unsubscribe(&m_released);
    // INACTIVE survives a disable, while a running animation falls back to IDLE.
    if (m_state == State::ANIMATING) SetState(State::IDLE);
}

void HintButtonHighlight::Update() {
    // Returning before the timer advances freezes both phases under an ad or popup.
    if (PlayServices::IsFullScreenAdShowing() || PlayServices::IsPopupShowing()) return;
    m_timer += engine::Time::UnscaledDeltaTime();
    // With the defaults the button waits 10 s, animates for 5 s and waits again. If it is not
    // interactable at 10 s, the timer keeps growing and the animation starts on the first update
    // that finds it interactable.
    if (m_state == State::IDLE && m_timer >= m_idleDuration && ButtonInteractable()) {
        SetState(State::ANIMATING);
    } else if (m_state == State::ANIMATING && m_timer >= m_animationDuration) {
        SetState(State::IDLE);
    }
}

}  // namespace tessel
