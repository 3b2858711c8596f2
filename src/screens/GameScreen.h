#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/FrontEnd.h"
#include "screens/AfterLevel.h"
#include "screens/FadingMenuScreen.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

namespace tessel {

class Level;
class LevelProperties;
class Tutorial;
struct DailyBonusTier;
struct GachaItem;

// The screen a level is played in: the level controller, the level's name, the hint count and
// the hint, reset, settings, video and back buttons. A solved level leads through the
// level-complete popup, a gift pack every few new levels, the rating prompt and the daily-bonus
// offer or an interstitial to the next level; a daily-bonus level has a flow of its own.
class GameScreen : public FadingMenuScreen {
public:
    using State = FadingMenuScreen::State;

    State state() const { return GetState(); }
    Level* level() const { return m_level; }
    Tutorial* tutorial() const { return m_tutorial; }
    bool dailyBonusTierUnlocked() const { return m_dailyBonusTierUnlocked; }
    const std::string& nextScreen() const { return m_nextScreen; }
    // Where the screen is in the steps after a solved level (NONE during play).
    AfterLevel::Step afterLevelStep() const { return m_afterLevel; }

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override;
    void OnButtonClicked(const std::string& name) override;
    void Update() override;
    void WhileIdle() override;
    // Opens the screen Leave named; none: back where the player came from.
    void Finish(const std::string& next) override;

private:
    void Refresh();
    void LoadIntoLevel(const LevelProperties& props);
    void Leave(const std::string& nextScreen, bool resetNavigation);
    void UpdateButtons();
    void DestroyTutorial();
    void Unsubscribe();

    void OnLevelStarted(Level* level);
    void OnLevelComplete(Level* level, bool previouslyCompleted);
    void OnItemAwarded(const GachaItem& item);

    // The steps after a solved level: Show starts one, Advance takes its outcome and starts
    // the next.
    void ShowStep(AfterLevel::Step step);
    void Advance(AfterLevel::Step done, bool canceled, const Param& param);
    AfterLevel::Facts Facts() const;
    // What the popup of a step is shown with.
    Param StepParam(AfterLevel::Step step) const;
    // A handler for a popup or an advertisement, which may end after this screen is gone: it
    // is called with the screen while the screen lives, and does nothing afterwards.
    template <class F>
    auto WhileAlive(F handler);

    void OnRewardedVideoPromptPopupClosed(bool canceled);
    void ShowRewardedVideo();
    bool ShouldAskForRating() const;
    void NextLevel();

    void OnRewardedAdCompleted(engine::services::AdNetwork network,
                               const engine::services::AdPlacement& placement);
    void OnRewardedAdSkipped(engine::services::AdNetwork network,
                             const engine::services::AdPlacement& placement);
    void ReportAd(const std::string& event, const std::string& extraKey, int extraValue,
                  engine::services::AdNetwork network,
                  const engine::services::AdPlacement& placement, bool trigger);

    Level* m_level = nullptr;
    engine::Node* m_backgroundNormal = nullptr;
    engine::Node* m_backgroundDailyBonus = nullptr;
    engine::Label* m_levelName = nullptr;
    engine::Label* m_hintCounterText = nullptr;
    engine::Button* m_buttonRewardedVideo = nullptr;
    engine::Button* m_buttonHint = nullptr;
    engine::Node* m_rewardedVideoHintIcon = nullptr;
    engine::Node* m_buttonsNormal = nullptr;
    engine::Node* m_buttonsTutorial = nullptr;
    Tutorial* m_tutorial = nullptr;
    std::string m_nextScreen;
    bool m_nextScreenResetNavigation = false;
    bool m_dailyBonusTierUnlocked = false;
    bool m_subscribed = false;
    AfterLevel::Step m_afterLevel = AfterLevel::Step::NONE;
    bool m_newLevel = false;                // the level just solved was solved for the first time
    std::string m_chosenTier;               // the daily-bonus tier the player took
    bool m_counterWaitsForCollect = false;  // a gift pack's prize not yet collected
    static bool GiftPackShowing();

    engine::Event<Level*, bool>::Token m_startedToken = 0;
    engine::Event<Level*, bool>::Token m_completeToken = 0;
    engine::Event<const GachaItem&>::Token m_awardedToken = 0;
    engine::Event<const DailyBonusTier&>::Token m_tierToken = 0;
    engine::Event<const std::string&>::Token m_languageToken = 0;
};

}  // namespace tessel
