#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/IMediationService.h"
#include "ui/MenuScreen.h"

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
class GameScreen : public MenuScreen {
public:
    enum class State { INITIAL = 0, FADING_IN = 1, IDLE = 2, FADING_OUT = 3, DONE = 4 };

    static constexpr float FADE_DURATION = 0.125f;

    State state() const { return m_state; }
    Level* level() const { return m_level; }
    Tutorial* tutorial() const { return m_tutorial; }
    bool dailyBonusTierUnlocked() const { return m_dailyBonusTierUnlocked; }
    const std::string& nextScreen() const { return m_nextScreen; }

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override;
    void OnButtonClicked(const std::string& name) override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetState(State state);
    void Refresh();
    void LoadIntoLevel(const LevelProperties& props);
    void Leave(const std::string& nextScreen, bool resetNavigation);
    void UpdateButtons();
    void DestroyTutorial();
    void Unsubscribe();

    void OnLevelStarted(Level* level);
    void OnLevelComplete(Level* level, bool previouslyCompleted);
    void OnItemAwarded(const GachaItem& item);

    void OnLevelCompletePopupClosed(bool canceled, const Param& param);
    void OnProgressGachaPopupClosed();
    void OnRateUsPopupClosed();
    void ContinueAfterLevel();
    void OnDailyBonusPopupClosed(bool canceled, const Param& param);
    void OnDailyBonusLevelCompletePopupClosed();
    void OnDailyBonusGachaPopupClosed();
    void OnRewardedVideoPromptPopupClosed(bool canceled);
    void ShowRewardedVideo();
    bool ShouldAskForRating() const;
    void NextLevel();

    void OnRewardedAdCompleted(AdNetwork network, const AdPlacement& placement);
    void OnRewardedAdSkipped(AdNetwork network, const AdPlacement& placement);
    void OnInterstitialAdCompleted(AdNetwork network, const AdPlacement& placement);
    void OnDailyBonusInterstitialAdCompleted(AdNetwork network, const AdPlacement& placement);
    void ReportAd(const std::string& event, const std::string& extraKey, int extraValue,
                  AdNetwork network, const AdPlacement& placement, bool trigger);

    State m_state = State::INITIAL;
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
    // Callbacks handed to popups and advertisements outlive no screen: they check this first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_counterWaitsForCollect = false;  // a gift pack's prize not yet collected
    static bool GiftPackShowing();

    engine::Event<Level*, bool>::Token m_startedToken = 0;
    engine::Event<Level*, bool>::Token m_completeToken = 0;
    engine::Event<const GachaItem&>::Token m_awardedToken = 0;
    engine::Event<const DailyBonusTier&>::Token m_tierToken = 0;
    engine::Event<const std::string&>::Token m_languageToken = 0;
};

}  // namespace tessel
