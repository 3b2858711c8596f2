/*
 * Builds one gift box from a template and plays its animation as a timed state machine. Open
 * starts the shaking, after which the box fades out and the prize appears; Focus then slides the
 * prize to the centre, and Skip jumps straight to the end. SetState does what happens once on
 * entering a state, while Update draws each frame and moves on when the state's time is over. The
 * owner hears of progress through two callbacks, and the completion callback can come more than
 * once for the same box.
 */
#include "screens/GachaGiftElement.h"

#include <cmath>
#include <string>

#include "audio/SoundEffectManager.h"
#include "engine/CanvasGroup.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progress/GachaPack.h"
#include "screens/ScreenServices.h"
#include "ui/tween/Easing.h"
#include "ui/tween/Pulse.h"
#include "util/Utils.h"

namespace tessel {

// Returns null when the template cannot be built, so the caller has to check before using the
// element.
GachaGiftElement* GachaGiftElement::Create(engine::Node* parent, const GachaPack& pack, int index,
                                           Callback clickCallback,
                                           Callback animationCompleteCallback) {
    engine::Node* node = engine::Templates::Instantiate(pack.visual, parent);
    if (!node) {
        engine::Log::Warning("The gift template '" + pack.visual + "' could not be built");
        return nullptr;
    }
    node->SetLocalScale(1.0f);
    node->SetAnchoredPosition({0.0f, 0.0f});
    auto* element = node->AddComponent<GachaGiftElement>();
    element->Init(index, std::move(clickCallback), std::move(animationCompleteCallback));
    return element;
}

void GachaGiftElement::Init(int index, Callback clickCallback, Callback animationCompleteCallback) {
    m_index = index;
    m_clickCallback = std::move(clickCallback);
    m_animationCompleteCallback = std::move(animationCompleteCallback);
    engine::Node* root = GetNode();
    // The modulo keeps the array access in range: an index equal to the number of positions takes
    // the first one again.
    root->SetAnchoredPosition(POSITION[static_cast<size_t>(index) % POSITION.size()]);
    engine::Node* prize = nullptr;
    engine::Node* box = nullptr;
    Utils::BindNode(prize, "PrizeContainer", root);
    Utils::BindNode(box, "BoxContainer", root);
    Utils::BindNode(m_selectedMark, "SelectedMark", root, false);
    if (m_selectedMark) m_selectedMark->SetActive(false);
    if (prize) {
        m_prizeContainer = prize->GetComponent<engine::CanvasGroup>();
        // The group is added when the template has none, because the fades work through its alpha.
        // If the container node itself is missing, the pointer stays null and the later steps skip
        // that part.
        if (!m_prizeContainer) m_prizeContainer = prize->AddComponent<engine::CanvasGroup>();
        Utils::BindComponent(m_prizeCounterText, "CounterText", prize);
    }
    if (box) {
        m_boxContainer = box->GetComponent<engine::CanvasGroup>();
        if (!m_boxContainer) m_boxContainer = box->AddComponent<engine::CanvasGroup>();
        Utils::BindComponent(m_boxGlow, "Glow", box);
        // The resting place is read before any shaking, since each shake offset is measured from
        // it and the box returns to it afterwards.
        m_boxRest = box->GetAnchoredPosition();
    }
    if (auto* button = root->GetComponent<engine::Button>())
        button->OnClick.Subscribe(*this, [this] { OnPointerClicked(); });
    // This comes last because entering IDLE sets the alpha of the containers bound above.
    SetState(State::IDLE);
}

void GachaGiftElement::value(int hints) {
    m_value = hints;
    if (m_prizeCounterText) m_prizeCounterText->SetText(std::to_string(hints));
}

void GachaGiftElement::Open(bool selected) {
    // The choice is stored before the animation starts, as it selects the sound when the box opens
    // later.
    m_selectedByUser = selected;
    if (m_selectedMark) m_selectedMark->SetActive(selected);
    SetState(State::BOX_SHAKING);
}

void GachaGiftElement::Focus() {
    // The element with index 1 goes to DONE without a slide, so its completion callback runs
    // inside this call. The others report only after the slide and its delay.
    SetState(m_index == 1 ? State::DONE : State::PRIZE_MOVING_TO_CENTER);
}

// Sets the final look by hand, since the states that would have produced it are passed over. The
// completion callback runs before Skip returns.
void GachaGiftElement::Skip() {
    if (m_prizeContainer) {
        m_prizeContainer->SetAlpha(1.0f);
        m_prizeContainer->GetNode()->SetLocalScale(1.0f);
    }
    if (m_boxContainer) m_boxContainer->SetAlpha(0.0f);
    GetNode()->SetAnchoredPosition({0.0f, 0.0f});
    SetState(State::DONE);
}

void GachaGiftElement::OnPointerClicked() {
    // Only a box still in IDLE answers, so further clicks after Open have no effect.
    if (m_state == State::IDLE && m_clickCallback) m_clickCallback(this);
}

void GachaGiftElement::SetState(State state) {
    m_state = state;
    // The timer restarts with each state; time by which the last one overran is not carried over.
    m_timer = 0.0f;
    engine::Node* box = m_boxContainer ? m_boxContainer->GetNode() : nullptr;
    switch (state) {
        case State::IDLE:
            if (m_prizeContainer) m_prizeContainer->SetAlpha(0.0f);
            if (m_boxContainer) m_boxContainer->SetAlpha(1.0f);
            break;
        case State::BOX_SHAKING_DELAY:
            // The last shake left the box at a random offset, so it is put back before it opens.
            if (box) box->SetAnchoredPosition(m_boxRest);
            break;
        case State::BOX_DISAPPEARING:
            ScreenServices::PlaySound(m_selectedByUser ? "gachaSelectedGiftOpened"
                                                       : "gachaUnselectedGiftOpened");
            break;
        case State::BOX_DISAPPEARING_DELAY:
            if (m_prizeContainer) {
                // The end values are set outright, so the result does not depend on where the last
                // animated frame stopped.
                m_prizeContainer->SetAlpha(1.0f);
                m_prizeContainer->GetNode()->SetLocalScale(1.0f);
            }
            if (m_boxContainer) m_boxContainer->SetAlpha(0.0f);
            break;
        case State::PRIZE_DISAPPEARING_DELAY:
            if (m_prizeContainer) m_prizeContainer->SetAlpha(0.0f);
            break;
        case State::DONE:
            // The state is already DONE when the callback runs, so the owner may call back into
            // this element, and nothing here touches it afterwards.
            if (m_animationCompleteCallback) m_animationCompleteCallback(this);
            break;
        default:
            break;
    }
}

void GachaGiftElement::Update() {
    const float dt = engine::Time::DeltaTime();
    m_timer += dt;
    // The table is indexed by the enum's value, so its order and length have to follow the states.
    // A negative duration marks a state that does not end by time.
    const float duration = STATE_DURATION[static_cast<size_t>(m_state)];
    const bool over = duration >= 0.0f && m_timer >= duration;
    engine::Node* box = m_boxContainer ? m_boxContainer->GetNode() : nullptr;
    engine::Node* prize = m_prizeContainer ? m_prizeContainer->GetNode() : nullptr;
    if ((m_state == State::IDLE || m_state == State::BOX_SHAKING) && m_boxGlow) {
        // The index shifts the pulse by half a second per box, at 0, 0.5 and 1 for the first
        // three, so their glows do not swell together.
        const float t = static_cast<float>(engine::Time::TimeSinceStart()) + m_index * 0.5f;
        m_boxGlow->GetNode()->SetLocalScale(
            Pulse::Apply(1.0f, 1.1f, t, 1.5f, PulseType::QUADRATIC, PulseMode::PING_PONG, 1.0f));
    }
    switch (m_state) {
        case State::BOX_SHAKING:
            if (box) {
                const float angle = engine::Random::Range(0.0f, 6.2831853f);
                // The square root spreads the points evenly over the disc; without it they would
                // crowd at the centre. A random value of 0.25 gives half the full radius, and the
                // circle of that radius covers a quarter of the area.
                const float radius = BOX_SHAKE_INTENSITY * std::sqrt(engine::Random::Value());
                box->SetAnchoredPosition(m_boxRest + engine::Vector2{radius * std::cos(angle),
                                                                     radius * std::sin(angle)});
            }
            if (over) SetState(State::BOX_SHAKING_DELAY);
            break;
        case State::BOX_SHAKING_DELAY:
            if (over) SetState(State::BOX_DISAPPEARING);
            break;
        case State::BOX_DISAPPEARING: {
            // A late frame can pass the end, so the time is capped for the easing: with a duration
            // of 0.5 and a timer of 0.53, t is 0.5. The test for the end uses the uncapped timer,
            // so this frame is still drawn before the state changes.
            const float t = std::min(m_timer, duration);
            if (m_boxContainer) {
                m_boxContainer->SetAlpha(
                    Easing::Apply(1.0f, 0.0f, t, duration, EasingType::OUT_CUBIC));
                box->SetLocalScale(Easing::Apply(1.0f, 3.0f, t, duration, EasingType::OUT_CUBIC));
            }
            if (m_prizeContainer) {
                m_prizeContainer->SetAlpha(
                    Easing::Apply(0.0f, 1.0f, t, duration, EasingType::OUT_CUBIC));
                prize->SetLocalScale(
                    Easing::Apply(0.01f, 1.0f, t, duration, EasingType::OUT_BOUNCE));
            }
            if (over) SetState(State::BOX_DISAPPEARING_DELAY);
            break;
        }
        case State::BOX_DISAPPEARING_DELAY:
            if (over) {
                // First report, made while the prize is shown; reaching DONE later makes another.
                // The owner has to tell them apart by the element's state or its own progress.
                if (m_animationCompleteCallback) m_animationCompleteCallback(this);
                // The report may have moved this box on already.
                if (m_state == State::BOX_DISAPPEARING_DELAY) SetState(State::PRIZE_VISIBLE);
            }
            break;
        case State::PRIZE_DISAPPEARING: {
            const float t = std::min(m_timer, duration);
            if (m_prizeContainer) {
                m_prizeContainer->SetAlpha(
                    Easing::Apply(1.0f, 0.0f, t, duration, EasingType::OUT_CUBIC));
                prize->SetLocalScale(
                    Easing::Apply(1.0f, 0.01f, t, duration, EasingType::OUT_CUBIC));
            }
            if (over) SetState(State::PRIZE_DISAPPEARING_DELAY);
            break;
        }
        case State::PRIZE_DISAPPEARING_DELAY:
            if (over) SetState(State::DONE);
            break;
        case State::PRIZE_MOVING_TO_CENTER: {
            const float t = std::min(m_timer, duration);
            // The start is taken from the same table as in Init, not from the node, whose position
            // changes with each frame of the slide.
            const engine::Vector2 from = POSITION[static_cast<size_t>(m_index) % POSITION.size()];
            GetNode()->SetAnchoredPosition(
                {Easing::Apply(from.x, 0.0f, t, duration, EasingType::OUT_CUBIC),
                 Easing::Apply(from.y, 0.0f, t, duration, EasingType::OUT_CUBIC)});
            if (over) SetState(State::PRIZE_MOVING_TO_CENTER_DELAY);
            break;
        }
        case State::PRIZE_MOVING_TO_CENTER_DELAY:
            if (over) SetState(State::DONE);
            break;
        // IDLE, PRIZE_VISIBLE and DONE do nothing here by themselves; a call such as Open, Focus
        // or Skip is what moves the element on.
        default:
            break;
    }
}

}  // namespace tessel
