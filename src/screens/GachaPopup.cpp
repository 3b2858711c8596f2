/*
 * Runs the gift-pack popup as a state machine that is moved on by three things: a tap on a box,
 * the completion callbacks of the boxes, and a timer checked in OnUpdate. OnShow builds the boxes
 * from the pack, and OnGiftClicked draws the prize and fills in the values before the chosen box
 * opens. SetState carries out what has to happen on entering a step. Award pays out once, either
 * when the focused prize has arrived or when the player skips. Both routes end in DONE, the only
 * state in which the confirm button closes the popup.
 */
#include "screens/GachaPopup.h"

#include <algorithm>

#include "audio/SoundEffectManager.h"
#include "engine/CanvasGroup.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/SmoothDamp.h"
#include "engine/Time.h"
#include "progress/GachaManager.h"
#include "progress/Profile.h"
#include "screens/GachaGiftElement.h"
#include "screens/ScreenServices.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsPlace.h"
#include "util/Utils.h"

namespace tessel {

namespace {
// Null for a missing node, otherwise its CanvasGroup, added when the node has none. Callers can
// therefore keep the result and need only one null check before fading it.
engine::CanvasGroup* GroupOf(engine::Node* node) {
    if (!node) return nullptr;
    auto* group = node->GetComponent<engine::CanvasGroup>();
    return group ? group : node->AddComponent<engine::CanvasGroup>();
}
}  // namespace

void GachaPopup::OnInit() {
    engine::Node* root = GetNode();
    engine::Node* node = nullptr;
    Utils::BindNode(m_giftContainer, "GiftContainer", root);
    Utils::BindNode(node, "RaysCanvasGroup", root);
    m_rays = GroupOf(node);
    Utils::BindNode(m_confettiEffect, "ConfettiEffect", root);
    Utils::BindNode(node, "TextContainer", root);
    m_textContainer = GroupOf(node);
    Utils::BindNode(node, "ButtonContainer", root);
    m_buttonContainer = GroupOf(node);
    Utils::BindNode(m_skipButton, "ButtonSkip", root);
    if (m_textContainer) m_textContainer->SetAlpha(1.0f);
    if (m_buttonContainer) {
        // Invisible and inactive until DONE, where SetState activates the node and OnUpdate fades
        // it in from this zero.
        m_buttonContainer->SetAlpha(0.0f);
        m_buttonContainer->GetNode()->SetActive(false);
    }
    if (m_rays) m_rays->SetAlpha(0.0f);
    m_awarded = false;
    if (m_skipButton) m_skipButton->SetActive(false);
    SetState(State::INITIAL);
}

void GachaPopup::OnShow(const Param& param) {
    m_gachaPackID = ReadParam<std::string>(param, "gachaPackID", "");
    m_gachaPack = GachaManager::instance ? GachaManager::instance->GetPack(m_gachaPackID) : nullptr;
    // A pack with too few items is treated like an unknown one. With the pointer cleared no boxes
    // are built, and OnGiftClicked refuses to draw.
    if (!m_gachaPack || m_gachaPack->items.size() < GachaManager::MIN_ITEMS_PER_PACK) {
        engine::Log::Warning("The gift pack '" + m_gachaPackID + "' cannot be opened");
        m_gachaPack = nullptr;
    }
    // Stands before the early return, so boxes from an earlier showing go even when the new pack
    // cannot be opened.
    for (GachaGiftElement* gift : m_gifts)
        engine::Node::Destroy(gift->GetNode());
    m_gifts.clear();
    if (!m_gachaPack || !m_giftContainer) return;
    for (int i = 0; i < 3; ++i) {
        GachaGiftElement* gift = GachaGiftElement::Create(
            m_giftContainer, *m_gachaPack, i, [this](GachaGiftElement* e) { OnGiftClicked(e); },
            [this](GachaGiftElement* e) { OnGiftAnimationComplete(e); });
        if (gift) m_gifts.push_back(gift);
    }
}

void GachaPopup::OnHide() {}

// Restarts the timer on every change, so durations count from the moment a step is entered.
// Actions here run once per entry, while work repeated each frame, such as fading, belongs in
// OnUpdate.
void GachaPopup::SetState(State state) {
    m_state = state;
    m_timer = 0.0f;
    switch (state) {
        case State::SELECTED_OPEN_ANIMATION:
            if (m_skipButton) m_skipButton->SetActive(true);
            break;
        case State::OTHERS_OPEN_ANIMATION:
            for (GachaGiftElement* gift : m_gifts) {
                if (gift->index() != m_selectedGiftIndex) gift->Open(false);
            }
            break;
        case State::OTHERS_HIDE_ANIMATION:
            for (GachaGiftElement* gift : m_gifts) {
                if (gift->index() != m_selectedGiftIndex) gift->Hide();
            }
            break;
        case State::SELECTED_FOCUS_ANIMTION:
            for (GachaGiftElement* gift : m_gifts) {
                if (gift->index() == m_selectedGiftIndex) {
                    gift->Focus();
                    break;
                }
            }
            break;
        case State::SELECTED_FOCUS_ANIMTION_DELAY:
            Award();
            ScreenServices::PlaySound("gachaAwarded");
            if (m_confettiEffect) {
                for (auto* particles :
                     m_confettiEffect->GetComponentsInChildren<engine::ParticleSystem>(true))
                    particles->Play();
            }
            break;
        case State::DONE:
            if (m_skipButton) m_skipButton->SetActive(false);
            if (m_buttonContainer) m_buttonContainer->GetNode()->SetActive(true);
            break;
        default:
            break;
    }
}

// Only IDLE accepts a tap, so a second box cannot be picked once the first is opening. The prize
// is drawn here without regard to which box was tapped, so the choice of box does not change the
// odds.
void GachaPopup::OnGiftClicked(GachaGiftElement* selected) {
    if (m_state != State::IDLE || !m_gachaPack || m_gifts.size() < 3) return;
    m_selectedGiftIndex = selected->index();
    m_selectedItem = m_gachaPack->GetRandomItem();
    if (!m_selectedItem) return;
    selected->value(m_selectedItem->hints);
    std::vector<const GachaItem*> others;
    for (const GachaItem& item : m_gachaPack->items) {
        // Compared by address, not by value, so a different item with the same hint count still
        // qualifies. If a pack holds 1, 3 and 5 hints and the 3 is drawn, the other two boxes get
        // 1 and 5 in shuffled order.
        if (&item != m_selectedItem) others.push_back(&item);
    }
    Utils::Shuffle(others);
    size_t next = 0;
    for (GachaGiftElement* gift : m_gifts) {
        if (gift == selected) continue;
        if (next < others.size()) gift->value(others[next++]->hints);
    }
    selected->GetNode()->SetAsLastSibling();
    selected->Open(true);
    ScreenServices::PlaySound("buttonClick");
    SetState(State::SELECTED_OPEN_ANIMATION);
}

// Two boxes open during OTHERS_OPEN_ANIMATION. The first report moves the popup on, and a second
// then meets a later state and falls through to the default, as do reports that arrive after a
// skip.
void GachaPopup::OnGiftAnimationComplete(GachaGiftElement*) {
    switch (m_state) {
        case State::SELECTED_OPEN_ANIMATION:
            SetState(State::SELECTED_OPEN_ANIMATION_DELAY);
            break;
        case State::OTHERS_OPEN_ANIMATION:
            SetState(State::OTHERS_OPEN_ANIMATION_DELAY);
            break;
        case State::SELECTED_FOCUS_ANIMTION:
            SetState(State::SELECTED_FOCUS_ANIMTION_DELAY);
            break;
        default:
            break;
    }
}

void GachaPopup::Award() {
    if (m_awarded || !m_selectedItem) return;
    m_awarded = true;
    GachaManager::instance->Award(m_selectedItem);
    // Read after the award, so the prize is subtracted again for the report: with 5 hints and a
    // prize of 3, this is 8 and hintsBefore is 5.
    const int hints = Profile::instance->player().hints();
    AnalyticsParameters parameters = WhereInTheGameNow("levelID");
    parameters.emplace_back("packID", m_gachaPackID);
    parameters.emplace_back("hintsAwarded", m_selectedItem->hints);
    parameters.emplace_back("hintsBefore", hints - m_selectedItem->hints);
    ScreenServices::Report("gachaAwarded", parameters);
}

// Award does nothing if the prize was already paid, so skipping during the last delay cannot pay
// twice. DONE is set before the boxes are touched, so a completion callback raised by Skip is
// ignored instead of restarting the sequence.
void GachaPopup::SkipAnimation() {
    Award();
    SetState(State::DONE);
    for (GachaGiftElement* gift : m_gifts) {
        if (gift->index() == m_selectedGiftIndex) {
            gift->Skip();
        } else {
            gift->GetNode()->SetActive(false);
        }
    }
}

// Each call starts from the group's current alpha and carries the velocity over to the next frame,
// so a fade needs a call per frame to progress.
void GachaPopup::SmoothAlpha(engine::CanvasGroup* group, float target) {
    if (!group) return;
    group->SetAlpha(engine::SmoothDamp(group->GetAlpha(), target, m_alphaAnimationVelocity,
                                       ALPHA_SMOOTH_TIME, engine::Time::UnscaledDeltaTime()));
}

void GachaPopup::OnUpdate() {
    const float dt = engine::Time::UnscaledDeltaTime();
    m_timer += dt;
    if (engine::Input::GetKeyDown(engine::Key::ESCAPE)) {
        if (m_state == State::DONE) {
            OnClick("ButtonConfirm");
            return;
        }
        if (m_state != State::IDLE && m_state != State::INITIAL) {
            SkipAnimation();
            return;
        }
    }
    const float duration = STATE_DURATION[static_cast<size_t>(m_state)];
    // Evaluated once, before the switch, so at most one timed step is taken per update. A negative
    // duration is never over, and a zero one is over at the next update.
    const bool over = duration >= 0.0f && m_timer >= duration;
    switch (m_state) {
        case State::INITIAL:
            SetState(State::IDLE);
            break;
        case State::SELECTED_OPEN_ANIMATION:
            SmoothAlpha(m_textContainer, 0.0f);
            break;
        case State::SELECTED_OPEN_ANIMATION_DELAY:
            if (over) SetState(State::OTHERS_OPEN_ANIMATION);
            break;
        case State::OTHERS_OPEN_ANIMATION_DELAY:
            if (over) SetState(State::OTHERS_HIDE_ANIMATION);
            break;
        case State::OTHERS_HIDE_ANIMATION:
            if (over) SetState(State::OTHERS_HIDE_ANIMATION_DELAY);
            break;
        case State::OTHERS_HIDE_ANIMATION_DELAY:
            if (over) SetState(State::SELECTED_FOCUS_ANIMTION);
            break;
        case State::SELECTED_FOCUS_ANIMTION_DELAY:
            SmoothAlpha(m_rays, 1.0f);
            if (over) SetState(State::DONE);
            break;
        case State::DONE:
            SmoothAlpha(m_buttonContainer, 1.0f);
            break;
        default:
            break;
    }
}

void GachaPopup::OnButtonClicked(const std::string& name) {
    if (name == "ButtonSkip") {
        if (m_state != State::INITIAL && m_state != State::IDLE && m_state != State::DONE)
            SkipAnimation();
    } else if (name == "ButtonConfirm" && m_state == State::DONE) {
        Close(false);
    }
}

}  // namespace tessel
