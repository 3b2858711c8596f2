/*
 * Runs the two level-complete popups as state machines stepped once per update. SetState enters a
 * step, restarting its timer and animation through EnterPraiseStep; OnUpdate adds the frame's time
 * and asks NextPraiseStep for the following step, falling back to the popup's own switch for the
 * hint bar's steps. A click before DONE jumps to the end state, and a later one can close the
 * popup, handing the "gachaProgress" flag it was shown with back to the caller.
 */
#include "screens/LevelCompletePopup.h"

#include <algorithm>

#include "audio/SoundEffectManager.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progress/GachaManager.h"
#include "progress/Profile.h"
#include "screens/GameLinks.h"
#include "ui/tween/Easing.h"
#include "ui/tween/FadeZoomAnimation.h"
#include "ui/tween/Pulse.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace tessel {

namespace {
void BindStars(std::array<FadeZoomAnimation*, 3>& stars, engine::Node* root) {
    static constexpr const char* NAMES[] = {"Star0", "Star1", "Star2"};
    for (size_t i = 0; i < stars.size(); ++i) {
        Utils::BindComponent(stars[i], NAMES[i], root);
        // The sound hangs on each star's start callback instead of the popup's step, so it is tied
        // to the star's own animation. A star missing from the layout is passed over.
        if (stars[i])
            stars[i]->startCallback = [](FadeZoomAnimation&) { PlayEffect("levelCompleteStar"); };
    }
}

std::string RandomPraise() {
    const std::string key = Utils::GetRandomElement(LevelCompletePopup::FEEDBACK_STRINGS_IDS);
    return GameStrings::Get(key);
}

void AnimateOrSkip(FadeZoomAnimation* animation) {
    if (animation) animation->Animate();
}

bool Done(const FadeZoomAnimation* animation) {
    // A missing animation counts as finished; otherwise a step waiting for it would never end and
    // the popup would stay short of DONE.
    return !animation || animation->done();
}

void Skip(FadeZoomAnimation* animation) {
    if (animation) animation->Skip();
}
}  // namespace

// --- shared praise ---

void PraisePopup::BindPraise() {
    engine::Node* root = GetNode();
    BindStars(m_starAnimations, root);
    // The label and its animation are two components of the same node, hence the same name twice.
    Utils::BindComponent(m_feedbackText, "FeedbackText", root);
    Utils::BindComponent(m_feedbackTextAnimation, "FeedbackText", root);
    Utils::BindComponent(m_buttonsAnimation, "Buttons", root);
}

void PraisePopup::ShowPraise() {
    PlayEffect("levelComplete");
    if (m_feedbackText) m_feedbackText->SetText(RandomPraise());
}

bool PraisePopup::AnswerKeys() {
    // A true result makes OnUpdate return at once, because the click may already have changed the
    // state or closed the popup.
    if (!engine::Input::GetKeyDown(engine::Key::ESCAPE) &&
        !engine::Input::GetKeyDown(engine::Key::RETURN))
        return false;
    OnClick("ButtonNext");
    return true;
}

bool PraisePopup::Tick(float duration) {
    m_timer += engine::Time::DeltaTime();
    // A negative duration never ends by time; such a step waits for its animation. With 0.15 and
    // frames of 0.1 seconds, the timer reads 0.1 and then 0.2, so the step ends on the second
    // frame. A duration of 0 ends on the first update.
    return duration >= 0.0f && m_timer >= duration;
}

void PraisePopup::SkipPraise() {
    for (FadeZoomAnimation* star : m_starAnimations)
        Skip(star);
    Skip(m_feedbackTextAnimation);
    Skip(m_buttonsAnimation);
    m_timer = 0.0f;
}

// This template and NextPraiseStep are defined in this source file, which works because both
// popups that use them are here too. The enumerators are matched by name, so the two State enums
// may number them differently: BUTTON_APPEARING is 11 in one and 5 in the other.
template <typename State>
void PraisePopup::EnterPraiseStep(State state) {
    // Reset for every state, a popup's own included, so each step measures from zero and the time
    // by which the last one overran is dropped.
    m_timer = 0.0f;
    switch (state) {
        case State::STARS_APPEARING:
            for (FadeZoomAnimation* star : m_starAnimations)
                AnimateOrSkip(star);
            break;
        case State::FEEDBACK_APPEARING:
            AnimateOrSkip(m_feedbackTextAnimation);
            break;
        case State::BUTTON_APPEARING:
            AnimateOrSkip(m_buttonsAnimation);
            break;
        default:
            break;
    }
}

template <typename State>
std::optional<State> PraisePopup::NextPraiseStep(State state, bool over, State afterPraise) const {
    switch (state) {
        case State::INITIAL:
            if (over) return State::STARS_APPEARING;
            break;
        case State::STARS_APPEARING:
            // The last star alone decides; the first two are not waited for.
            if (Done(m_starAnimations[2])) return State::STARS_APPEARING_DELAY;
            break;
        case State::STARS_APPEARING_DELAY:
            if (over) return State::FEEDBACK_APPEARING;
            break;
        case State::FEEDBACK_APPEARING:
            if (Done(m_feedbackTextAnimation)) return State::FEEDBACK_APPEARING_DELAY;
            break;
        case State::FEEDBACK_APPEARING_DELAY:
            if (over) return afterPraise;
            break;
        case State::BUTTON_APPEARING:
            if (Done(m_buttonsAnimation)) return State::DONE;
            break;
        default:
            break;
    }
    // Nothing returned means stay: the shared step is still running, or the state is one the
    // popup's own switch must handle.
    return std::nullopt;
}

// --- after a level ---

void LevelCompletePopup::OnInit() {
    BindPraise();
    engine::Node* root = GetNode();
    Utils::BindComponent(m_nextHintProgressText, "NextHintProgressText", root);
    Utils::BindComponent(m_nextHintProgressFill, "NextHintProgressFill", root);
    Utils::BindComponent(m_nextHintProgressAnimation, "NextHint", root);
    engine::Node* nextHint =
        m_nextHintProgressAnimation ? m_nextHintProgressAnimation->GetNode() : root;
    Utils::BindNode(m_nextHintIcon, "NextHintIcon", nextHint);
    Utils::BindComponent(m_hintIconAnimation, "NextHintIconAnimation", nextHint);
    // Taken before any punch has scaled the icon; the punch multiplies this value and the later
    // steps restore it.
    if (m_nextHintIcon) m_nextHintIconScale = m_nextHintIcon->GetLocalScale();
}

void LevelCompletePopup::OnShow(const Param& param) {
    m_hintProgress = ReadParam<bool>(param, "gachaProgress", false);
    ShowPraise();
    // Must not be zero, since it is both the modulus and the divisor below.
    m_hintProgressTotal = GameSettings::LevelsPerGacha();
    const int total = m_hintProgressTotal;
    int value = Profile::instance->player().levelsCompleted() % total;
    // The level just solved is counted already: the bar starts where it stood before it.
    if (m_hintProgress) value = (total + value - 1) % total;
    m_hintProgressValue = value;
    SetProgress(value, static_cast<float>(value) / static_cast<float>(total));
    // The gift rests at its own size; only a full bar's punch zooms it.
    Skip(m_hintIconAnimation);
    PlayEffect("levelCompleteConfetti");
    SetState(State::INITIAL);
}

void LevelCompletePopup::SetProgress(int value, float fill) {
    if (m_nextHintProgressText)
        m_nextHintProgressText->SetText(Format("{0}/{1}", value, m_hintProgressTotal));
    if (m_nextHintProgressFill) m_nextHintProgressFill->SetFillAmount(fill);
}

void LevelCompletePopup::SetState(State state) {
    m_state = state;
    EnterPraiseStep(state);
    const float total = static_cast<float>(m_hintProgressTotal);
    switch (state) {
        case State::HINT_PROGRESS_APPEARING:
            AnimateOrSkip(m_nextHintProgressAnimation);
            break;
        case State::HINT_PROGRESS_FILLING:
            // The number jumps to its new value as the step starts, while OnUpdate moves the bar
            // there gradually.
            if (m_nextHintProgressText)
                m_nextHintProgressText->SetText(
                    Format("{0}/{1}", m_hintProgressValue + 1, m_hintProgressTotal));
            break;
        case State::HINT_PROGRESS_FILLING_DELAY:
            // Sets the exact end value, whatever the last eased frame left.
            if (m_nextHintProgressFill)
                m_nextHintProgressFill->SetFillAmount((m_hintProgressValue + 1) / total);
            break;
        case State::HINT_AWARDED_PUNCH:
            PlayEffect("levelCompleteProgressBarFull");
            AnimateOrSkip(m_hintIconAnimation);
            break;
        case State::HINT_AWARDED_PUNCH_DELAY:
            if (m_nextHintIcon) m_nextHintIcon->SetLocalScale(m_nextHintIconScale);
            break;
        default:
            break;
    }
}

void LevelCompletePopup::OnUpdate() {
    if (AnswerKeys()) return;
    const float duration = STATE_DURATION[static_cast<size_t>(m_state)];
    const bool over = Tick(duration);
    // Shared steps come first. The state changes at most once per update, so a new step gets its
    // first tick on the next frame.
    if (const auto next = NextPraiseStep(m_state, over, State::HINT_PROGRESS_APPEARING)) {
        SetState(*next);
        return;
    }
    switch (m_state) {
        case State::HINT_PROGRESS_APPEARING:
            if (Done(m_nextHintProgressAnimation)) SetState(State::HINT_PROGRESS_APPEARING_DELAY);
            break;
        case State::HINT_PROGRESS_APPEARING_DELAY:
            // Without progress to show, the bar stays where it is and the filling and punch steps
            // are left out.
            if (over)
                SetState(m_hintProgress ? State::HINT_PROGRESS_FILLING : State::BUTTON_APPEARING);
            break;
        case State::HINT_PROGRESS_FILLING: {
            const float value = static_cast<float>(m_hintProgressValue);
            // The timer is capped at the duration, so a long last frame cannot carry the easing
            // past its end. The easing runs in levels, from value to value + 1, and is then
            // divided by the total to give a fraction of the bar.
            const float fill = Easing::Apply(value, value + 1.0f, std::min(m_timer, duration),
                                             duration, EasingType::OUT_CUBIC) /
                               static_cast<float>(m_hintProgressTotal);
            if (m_nextHintProgressFill) m_nextHintProgressFill->SetFillAmount(fill);
            if (over) SetState(State::HINT_PROGRESS_FILLING_DELAY);
            break;
        }
        case State::HINT_PROGRESS_FILLING_DELAY:
            if (over)
                SetState(m_hintProgressValue < m_hintProgressTotal - 1 ? State::BUTTON_APPEARING
                                                                       : State::HINT_AWARDED_PUNCH);
            break;
        case State::HINT_AWARDED_PUNCH:
            if (m_nextHintIcon)
                m_nextHintIcon->SetLocalScale(m_nextHintIconScale *
                                              Pulse::Apply(1.0f, 1.5f, m_timer, duration,
                                                           PulseType::BLIP_LATE, PulseMode::CLAMP,
                                                           1.0f));
            if (over) SetState(State::HINT_AWARDED_PUNCH_DELAY);
            break;
        case State::HINT_AWARDED_PUNCH_DELAY:
            if (over) SetState(State::BUTTON_APPEARING);
            break;
        default:
            break;
    }
}

void LevelCompletePopup::SkipAnimation() {
    // Has to give the same end picture as the full run: the bar one step further if there was
    // progress, and the icon at its own size even if the skip falls in the middle of the punch.
    const int value = m_hintProgress ? m_hintProgressValue + 1 : m_hintProgressValue;
    SetProgress(value, static_cast<float>(value) / static_cast<float>(m_hintProgressTotal));
    if (m_nextHintIcon) m_nextHintIcon->SetLocalScale(m_nextHintIconScale);
    SkipPraise();
    Skip(m_nextHintProgressAnimation);
    // Assigned directly instead of through SetState, as no step is to be entered any more.
    m_state = State::DONE;
}

void LevelCompletePopup::OnButtonClicked(const std::string& name) {
    // Whichever button is clicked during the animation, the click is used up by the skip; Next or
    // Retry takes a second one.
    if (m_state != State::DONE) {
        SkipAnimation();
        return;
    }
    if (name == "ButtonNext") {
        Close(false, "gachaProgress", m_hintProgress);
    } else if (name == "ButtonRetry") {
        // Retry closes as canceled, which is how the caller tells it from Next.
        Close(true, "gachaProgress", m_hintProgress);
    }
}

// --- after a daily-bonus level ---

void DailyBonusLevelCompletePopup::OnInit() {
    BindPraise();
    Utils::BindComponent(m_claimText, "ClaimText", GetNode());
}

void DailyBonusLevelCompletePopup::OnShow(const Param& param) {
    m_hintProgress = ReadParam<bool>(param, "gachaProgress", false);
    ShowPraise();
    if (m_claimText)
        m_claimText->SetText(
            Format(CLAIM_FORMAT, GameStrings::Get("daily-bonus-level-complete-popup-claim")));
    SetState(State::INITIAL);
}

void DailyBonusLevelCompletePopup::SetState(State state) {
    m_state = state;
    EnterPraiseStep(state);
}

void DailyBonusLevelCompletePopup::OnUpdate() {
    if (AnswerKeys()) return;
    const bool over = Tick(STATE_DURATION[static_cast<size_t>(m_state)]);
    // This popup has no steps of its own, so the buttons follow directly on the praise's pause and
    // no further switch is needed.
    if (const auto next = NextPraiseStep(m_state, over, State::BUTTON_APPEARING)) SetState(*next);
}

void DailyBonusLevelCompletePopup::SkipAnimation() {
    SkipPraise();
    m_state = State::DONE;
}

void DailyBonusLevelCompletePopup::OnButtonClicked(const std::string& name) {
    // As in the other popup, an early click just finishes the animation, so the gift cannot be
    // claimed before the state is DONE.
    if (m_state != State::DONE) {
        SkipAnimation();
        return;
    }
    if (name == "ButtonClaim") Close(false, "gachaProgress", m_hintProgress);
}

}  // namespace tessel
