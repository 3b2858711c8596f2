#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "ui/framework/Popup.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

namespace tessel {

class FadeZoomAnimation;

// What the two level-complete popups share: the stars, the praise and the buttons, shown one
// after the other, and a tap that skips to the end. Each popup adds its own steps between the
// praise and the buttons; the steps named alike in both popups' states are run here.
class PraisePopup : public Popup {
protected:
    void BindPraise();
    void ShowPraise();
    // Return or Escape press the next button; true when they did.
    bool AnswerKeys();
    // Adds the frame's time; whether a step lasting `duration` seconds is over.
    bool Tick(float duration);
    void SkipPraise();

    // What a shared step does as it starts.
    template <typename State>
    void EnterPraiseStep(State state);
    // The step that follows a shared step once it is over; `afterPraise` follows the praise's
    // pause. Nothing for a step of the popup's own, or while a shared step goes on.
    template <typename State>
    std::optional<State> NextPraiseStep(State state, bool over, State afterPraise) const;

    float m_timer = 0.0f;
    bool m_hintProgress = false;
    std::array<FadeZoomAnimation*, 3> m_starAnimations{};
    engine::Label* m_feedbackText = nullptr;
    FadeZoomAnimation* m_feedbackTextAnimation = nullptr;
    FadeZoomAnimation* m_buttonsAnimation = nullptr;
};

// The praise after a solved level: three stars, a word of praise and the bar towards the next
// gift pack, which fills by one step for a level solved for the first time.
class LevelCompletePopup : public PraisePopup {
public:
    enum class State {
        INITIAL = 0,
        STARS_APPEARING = 1,
        STARS_APPEARING_DELAY = 2,
        FEEDBACK_APPEARING = 3,
        FEEDBACK_APPEARING_DELAY = 4,
        HINT_PROGRESS_APPEARING = 5,
        HINT_PROGRESS_APPEARING_DELAY = 6,
        HINT_PROGRESS_FILLING = 7,
        HINT_PROGRESS_FILLING_DELAY = 8,
        HINT_AWARDED_PUNCH = 9,
        HINT_AWARDED_PUNCH_DELAY = 10,
        BUTTON_APPEARING = 11,
        DONE = 12,
    };
    // Seconds a timed state waits; negative: it waits for an animation.
    static constexpr std::array<float, 13> STATE_DURATION = {
        0.2f, -1.0f, 0.15f, -1.0f, 0.15f, -1.0f, 0.0f, 0.6f, 0.0f, 0.25f, 0.15f, -1.0f, -1.0f};
    static constexpr std::array<const char*, 5> FEEDBACK_STRINGS_IDS = {
        "level-complete-popup-feedback-0", "level-complete-popup-feedback-1",
        "level-complete-popup-feedback-2", "level-complete-popup-feedback-3",
        "level-complete-popup-feedback-4"};

    State state() const { return m_state; }
    int hintProgressValue() const { return m_hintProgressValue; }
    int hintProgressTotal() const { return m_hintProgressTotal; }
    bool hintProgress() const { return m_hintProgress; }

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override {}
    void OnUpdate() override;
    void OnButtonClicked(const std::string& name) override;

private:
    void SetState(State state);
    void SetProgress(int value, float fill);
    void SkipAnimation();

    State m_state = State::INITIAL;
    FadeZoomAnimation* m_nextHintProgressAnimation = nullptr;
    engine::Label* m_nextHintProgressText = nullptr;
    engine::Image* m_nextHintProgressFill = nullptr;
    engine::Node* m_nextHintIcon = nullptr;
    engine::Vector2 m_nextHintIconScale{1.0f, 1.0f};
    FadeZoomAnimation* m_hintIconAnimation = nullptr;
    int m_hintProgressValue = 0;
    int m_hintProgressTotal = 1;
};

// The praise after a daily-bonus level: stars, praise and the button that claims the tier's
// gift.
class DailyBonusLevelCompletePopup : public PraisePopup {
public:
    enum class State {
        INITIAL = 0,
        STARS_APPEARING = 1,
        STARS_APPEARING_DELAY = 2,
        FEEDBACK_APPEARING = 3,
        FEEDBACK_APPEARING_DELAY = 4,
        BUTTON_APPEARING = 5,
        DONE = 6,
    };
    static constexpr std::array<float, 7> STATE_DURATION = {0.2f,  -1.0f, 0.15f, -1.0f,
                                                            0.15f, -1.0f, -1.0f};
    static constexpr const char* CLAIM_FORMAT = "{0} <sprite=\"Gift\" name=\"Gift\">";

    State state() const { return m_state; }

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override {}
    void OnUpdate() override;
    void OnButtonClicked(const std::string& name) override;

private:
    void SetState(State state);
    void SkipAnimation();

    State m_state = State::INITIAL;
    engine::Label* m_claimText = nullptr;
};

}  // namespace tessel
