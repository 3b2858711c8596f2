/*
 * Runs the game screen: it loads the current level, keeps the hint counter and buttons up to date,
 * and leads the player through what follows a solved level. Level, prize, tier and language events
 * are subscribed to in OnShow and dropped in OnHide. After completion, ShowStep carries out one
 * AfterLevel step and Advance picks the next from fresh Facts, so the two call each other until a
 * step loads a level or leaves the screen. Callbacks given to popups and ads go through
 * WhileAlive, because they may come back after the screen is gone.
 */
#include "screens/GameScreen.h"

#include "audio/SoundEffectManager.h"
#include "data/Config.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "localisation/StringManager.h"
#include "play/Level.h"
#include "play/Tutorial.h"
#include "progress/DailyBonusManager.h"
#include "progress/GachaManager.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "screens/GameLinks.h"
#include "screens/MenuSupport.h"
#include "screens/ScreenServices.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsPlace.h"
#include "ui/framework/PopupManager.h"
#include "ui/framework/ScreenManager.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace tessel {

namespace {
void OpenPopup(const std::string& name, Popup::ClosedCallback callback = {},
               const Param& param = std::nullopt) {
    ScreenServices::ShowPopup(name, callback, param);
}

void Report(const std::string& event, const AnalyticsParameters& parameters) {
    ScreenServices::Report(event, parameters);
}

bool CanShowRewardedVideo() {
    return AdvertisingManager::instance->CanShowRewardedVideo();
}
}  // namespace

// Wraps a handler so that it runs only if the screen still exists when the callback arrives. The
// handler receives the screen as an argument and should use that rather than capture this, which
// would bypass the check.
template <class F>
auto GameScreen::WhileAlive(F handler) {
    return [self = engine::Ref<GameScreen>(this), handler](auto&&... args) {
        if (GameScreen* screen = self.Get())
            handler(*screen, std::forward<decltype(args)>(args)...);
    };
}

void GameScreen::OnInit() {
    engine::Node* root = GetNode();
    Utils::BindComponent(m_level, "Level", root);
    Utils::BindNode(m_backgroundNormal, "BackgroundNormal", root);
    Utils::BindNode(m_backgroundDailyBonus, "BackgroundDailyBonus", root);
    Utils::BindComponent(m_levelName, "LevelName", root);
    Utils::BindComponent(m_hintCounterText, "HintCounterText", root);
    Utils::BindComponent(m_buttonRewardedVideo, "ButtonRewardedVideo", root);
    Utils::BindComponent(m_buttonHint, "ButtonHint", root);
    // Searched for below the video button when there is one, otherwise in the whole screen.
    Utils::BindNode(m_rewardedVideoHintIcon, "RewardedVideoHintIcon",
                    m_buttonRewardedVideo ? m_buttonRewardedVideo->GetNode() : root);
    Utils::BindNode(m_buttonsNormal, "ButtonsNormal", root);
    Utils::BindNode(m_buttonsTutorial, "ButtonsTutorial", root);
    if (m_level) {
        m_level->Init();
    } else {
        engine::Log::Warning("The game screen has no level controller");
    }
}

void GameScreen::OnShow(const Param&) {
    // Drops subscriptions left from an earlier showing. Without this, a second OnShow would
    // overwrite the tokens and each event would be handled twice.
    Unsubscribe();
    m_startedToken =
        Level::OnStarted.Subscribe(*this, [this](Level* level, bool) { OnLevelStarted(level); });
    m_completeToken =
        Level::OnComplete.Subscribe(*this, [this](Level* level, bool previouslyCompleted) {
            OnLevelComplete(level, previouslyCompleted);
        });
    m_awardedToken = GachaManager::OnItemAwarded.Subscribe(
        *this, [this](const GachaItem& item) { OnItemAwarded(item); });
    m_tierToken = DailyBonusManager::OnTierUnlocked.Subscribe(
        *this, [this](const DailyBonusTier&) { m_dailyBonusTierUnlocked = true; });
    m_languageToken = StringManager::OnLanguageChanged.Subscribe(
        *this, [this](const std::string&) { Refresh(); });
    m_subscribed = true;

    const bool daily = LevelManager::CurrentMode() == LevelManager::Mode::DAILY;
    if (m_backgroundDailyBonus) m_backgroundDailyBonus->SetActive(daily);
    if (m_backgroundNormal) m_backgroundNormal->SetActive(!daily);
    if (LevelManager::instance->level()) {
        // Comes after the subscriptions, so a start event raised during loading is already heard.
        LoadIntoLevel(*LevelManager::instance->level());
    } else {
        engine::Log::Warning("The game screen was shown without a current level");
    }
    Refresh();
    m_dailyBonusTierUnlocked = false;
    // With no step pending, a late answer from a popup of an earlier sequence no longer matches in
    // Advance and is dropped.
    m_afterLevel = AfterLevel::Step::NONE;
    Restart();
}

void GameScreen::OnHide() {
    Unsubscribe();
    DestroyTutorial();
}

void GameScreen::Unsubscribe() {
    // The flag makes repeated calls harmless and keeps tokens that were never filled from being
    // passed on.
    if (!m_subscribed) return;
    m_subscribed = false;
    Level::OnStarted.Unsubscribe(&m_startedToken);
    Level::OnComplete.Unsubscribe(&m_completeToken);
    GachaManager::OnItemAwarded.Unsubscribe(&m_awardedToken);
    DailyBonusManager::OnTierUnlocked.Unsubscribe(&m_tierToken);
    StringManager::OnLanguageChanged.Unsubscribe(&m_languageToken);
}

void GameScreen::LoadIntoLevel(const LevelProperties& props) {
    if (!m_level) return;
    DestroyTutorial();
    // A level with a tutorial is never loaded as solved, even if the player has completed it, so
    // its tutorial can run again.
    const bool solved =
        LevelManager::instance->IsCurrentLevelComplete() && props.GetTutorial().empty();
    m_level->Load(props, solved);
}

// Rewrites the level name and hint counter from current data, so it can be called at any time.
// Daily mode shows the world's name, other modes a number counted from one: index 4 gives level 5.
void GameScreen::Refresh() {
    const LevelManager* levels = LevelManager::instance;
    if (m_levelName && levels) {
        if (levels->GetMode() == LevelManager::Mode::DAILY) {
            m_levelName->SetText(levels->world() ? GameStrings::Get(levels->world()->GetName())
                                                 : std::string());
        } else if (levels->level()) {
            m_levelName->SetText(
                GameStrings::Format("level-name-format", levels->level()->GetIndex() + 1));
        }
    }
    if (m_hintCounterText)
        m_hintCounterText->SetText(std::to_string(Profile::instance->player().hints()));
}

// An empty name means going back. Back is tried only when there is somewhere to return to, and the
// level selection takes over if that is impossible or fails.
void GameScreen::Finish(const std::string& next) {
    ScreenManager* screens = ScreenManager::instance;
    if (!screens) return;
    if (!next.empty()) {
        screens->SetScreen(next, m_nextScreenResetNavigation);
    } else if (!screens->canNavigateBack() || !screens->Back()) {
        screens->SetScreen("levelSelection", true);
    }
}

void GameScreen::UpdateButtons() {
    const bool video = CanShowRewardedVideo();
    if (m_buttonRewardedVideo) m_buttonRewardedVideo->SetInteractable(video);
    if (m_rewardedVideoHintIcon) m_rewardedVideoHintIcon->SetActive(video);
    // Stays usable with no hints left while a video is available, because the click then leads to
    // the prompt offering one.
    if (m_buttonHint)
        m_buttonHint->SetInteractable(video || Profile::instance->player().hints() > 0);
}

void GameScreen::Update() {
    UpdateButtons();
    // The counter was held back while the gift pack was open, and catches up on the first update
    // after it closes.
    if (m_counterWaitsForCollect && !GiftPackShowing()) {
        m_counterWaitsForCollect = false;
        Refresh();
    }
    FadingMenuScreen::Update();
}

void GameScreen::WhileIdle() {
    if (!IsInputEnabled()) return;
    if (engine::Input::GetKeyDown(engine::Key::ESCAPE)) {
        OnClick("ButtonBack");
        return;
    }
    if (MenuSupport::AwardNotificationHint()) Refresh();
}

void GameScreen::Leave(const std::string& nextScreen, bool resetNavigation) {
    m_nextScreen = nextScreen;
    // Stored before LeaveFor because Finish is given only the screen's name and reads this flag
    // from the member.
    m_nextScreenResetNavigation = resetNavigation;
    LeaveFor(nextScreen);
}

void GameScreen::OnButtonClicked(const std::string& name) {
    // Clicks are dropped while the screen is not idle or the level takes no input, so no button
    // can interrupt a transition.
    if (!Idle() || !m_level || !m_level->interactable()) return;
    if (name == "ButtonBack") {
        m_level->Abort();
        // Undoes the state pushed before a daily level was entered, and has to happen before the
        // screen is left.
        LevelManager::instance->PopState();
        Leave("", false);
    } else if (name == "ButtonSettings") {
        OpenPopup("settings");
    } else if (name == "ButtonRewardedVideo") {
        ShowRewardedVideo();
    } else if (name == "ButtonReset") {
        m_level->Reset();
    } else if (name == "ButtonHint") {
        if (Profile::instance->player().hints() > 0) {
            m_level->ShowHint(false, true);
            Refresh();
        } else {
            OpenPopup("rewardedVideoPrompt",
                      WhileAlive([](GameScreen& screen, bool canceled, const Param&) {
                          screen.OnRewardedVideoPromptPopupClosed(canceled);
                      }));
        }
    }
}

void GameScreen::ShowRewardedVideo() {
    AdvertisingManager::instance->ShowRewardedVideo(
        WhileAlive([](GameScreen& screen, engine::services::AdNetwork network,
                      const engine::services::AdPlacement& placement) {
            screen.OnRewardedAdCompleted(network, placement);
        }),
        WhileAlive([](GameScreen& screen, engine::services::AdNetwork network,
                      const engine::services::AdPlacement& placement) {
            screen.OnRewardedAdSkipped(network, placement);
        }));
}

void GameScreen::OnRewardedVideoPromptPopupClosed(bool canceled) {
    // Availability is checked again because it may have changed while the prompt was open.
    if (!canceled && CanShowRewardedVideo()) ShowRewardedVideo();
}

void GameScreen::OnLevelStarted(Level* level) {
    // The event is shared by all levels, so those from any other instance are ignored.
    if (level != m_level) return;
    AdvertisingManager::instance->ShowBanner();
    const std::string& tutorial = level->properties().GetTutorial();
    if (tutorial.empty()) {
        if (m_buttonsNormal) m_buttonsNormal->SetActive(true);
        if (m_buttonsTutorial) m_buttonsTutorial->SetActive(false);
        return;
    }
    // A level can start again without being reloaded, so the previous tutorial is removed before a
    // new one takes its place.
    DestroyTutorial();
    m_tutorial = Tutorial::Load(tutorial, level->GetNode()->GetParent(), level);
    if (!m_tutorial) engine::Log::Warning("The tutorial '" + tutorial + "' could not be loaded");
    if (m_buttonsNormal) m_buttonsNormal->SetActive(false);
    if (m_buttonsTutorial) m_buttonsTutorial->SetActive(true);
}

void GameScreen::DestroyTutorial() {
    if (!m_tutorial) return;
    m_tutorial->GetNode()->SetActive(false);
    engine::Node::Destroy(m_tutorial->GetNode());
    m_tutorial = nullptr;
}

void GameScreen::OnLevelComplete(Level* level, bool previouslyCompleted) {
    if (level != m_level) return;
    DestroyTutorial();
    m_newLevel = !previouslyCompleted;
    ShowStep(AfterLevel::First(LevelManager::CurrentMode() == LevelManager::Mode::DAILY));
}

// Gathered anew for each step, so a decision reflects what earlier popups changed. A gift is due
// at every multiple of the setting: with 5 levels per gift, 10 completed levels give one and 11 do
// not.
AfterLevel::Facts GameScreen::Facts() const {
    AfterLevel::Facts facts;
    facts.newLevel = m_newLevel;
    const int perGacha = GameSettings::LevelsPerGacha();
    facts.giftDue = Profile::instance->player().levelsCompleted() % perGacha == 0;
    facts.askRating = ShouldAskForRating();
    facts.tierUnlocked = m_dailyBonusTierUnlocked;
    facts.interstitialReady = AdvertisingManager::instance->CanShowInterstitial();
    return facts;
}

// Takes the answer of a finished step, folds it into the facts and shows the next step. Answers
// are accepted only from the step now in progress, so a duplicate or late callback cannot advance
// the sequence twice.
void GameScreen::Advance(AfterLevel::Step done, bool canceled, const Param& param) {
    if (done != m_afterLevel) return;  // a step that was already left behind
    AfterLevel::Facts facts = Facts();
    switch (done) {
        case AfterLevel::Step::LEVEL_COMPLETE:
            m_newLevel = ReadParam<bool>(param, "gachaProgress", m_newLevel);
            // The facts were collected before the popup's answer was read, so the new value has to
            // be copied in here too.
            facts.newLevel = m_newLevel;
            break;
        case AfterLevel::Step::GIFT_PACK:
        case AfterLevel::Step::DAILY_GIFT_PACK:
            Refresh();
            break;
        case AfterLevel::Step::DAILY_BONUS: {
            const DailyBonusTier* tier = ReadParam<const DailyBonusTier*>(param, "tier", nullptr);
            facts.dailyBonusChosen = !canceled && tier;
            // Kept for PLAY_DAILY_BONUS, which runs in a later ShowStep call without this
            // parameter.
            m_chosenTier = tier ? tier->id : std::string();
            break;
        }
        default:
            break;
    }
    ShowStep(AfterLevel::Next(done, facts));
}

Param GameScreen::StepParam(AfterLevel::Step step) const {
    switch (step) {
        case AfterLevel::Step::LEVEL_COMPLETE:
            return MakeParam("gachaProgress", m_newLevel);
        case AfterLevel::Step::GIFT_PACK:
            return MakeParam("gachaPackID", std::string(GachaManager::PROGRESS_PACK_ID));
        case AfterLevel::Step::DAILY_GIFT_PACK: {
            const DailyBonusTier* tier =
                DailyBonusManager::instance ? DailyBonusManager::instance->currentTier() : nullptr;
            return MakeParam("gachaPackID", tier ? tier->gachaPack : std::string());
        }
        default:
            return std::nullopt;
    }
}

void GameScreen::ShowStep(AfterLevel::Step step) {
    using Step = AfterLevel::Step;
    m_afterLevel = step;
    if (step == Step::DAILY_BONUS) {
        // Cleared as the offer is made, so the facts for later steps do not lead to the same tier
        // being offered again.
        m_dailyBonusTierUnlocked = false;
        PlayEffect("dailyBonusUnlocked");
    }
    // Every popup of the sequence hands its answer back to Advance, and only while this screen
    // lives.
    if (const char* popup = AfterLevel::Popup(step)) {
        OpenPopup(popup, WhileAlive([step](GameScreen& screen, bool canceled, const Param& param) {
                      screen.Advance(step, canceled, param);
                  }),
                  StepParam(step));
        return;
    }
    AdvertisingManager* ads = AdvertisingManager::instance;
    switch (step) {
        case Step::INTERSTITIAL:
            // The next level starts beneath it; its end is only reported.
            if (ads)
                ads->ShowInterstitial(
                    WhileAlive([](GameScreen& screen, engine::services::AdNetwork network,
                                  const engine::services::AdPlacement& placement) {
                        screen.ReportAd("interstitialCompleted", "", 0, network, placement, true);
                    }));
            // Moves on at once instead of waiting for the ad, unlike the daily case below, which
            // advances only from the ad's callback.
            Advance(step, false, std::nullopt);
            break;
        case Step::DAILY_INTERSTITIAL:
            if (ads)
                ads->ShowInterstitial(
                    WhileAlive([step](GameScreen& screen, engine::services::AdNetwork network,
                                      const engine::services::AdPlacement& placement) {
                        screen.ReportAd("interstitialCompleted", "", 0, network, placement, true);
                        screen.Advance(step, false, std::nullopt);
                    }));
            break;
        case Step::NEXT_LEVEL:
            // Reset before acting, which closes the sequence to any answer still on its way.
            m_afterLevel = Step::NONE;
            NextLevel();
            break;
        case Step::PLAY_DAILY_BONUS:
            m_afterLevel = Step::NONE;
            // The player comes back to the level after the one just solved.
            LevelManager::instance->LoadNextLevel();
            // The order matters: the next level is loaded first so that it is what gets pushed.
            // The later PopState then returns the player there, and not to the level just solved.
            LevelManager::instance->PushState();
            DailyBonusManager::instance->LoadLevel(m_chosenTier);
            Leave("game", false);
            break;
        case Step::BACK:
            m_afterLevel = Step::NONE;
            LevelManager::instance->PopState();
            Leave("", false);
            break;
        default:
            break;
    }
}

void GameScreen::OnItemAwarded(const GachaItem&) {
    if (LevelManager::CurrentMode() == LevelManager::Mode::DAILY) {
        // Claimed before the check for the open gift pack, so the tier is recorded at once even
        // when the counter has to wait.
        if (const DailyBonusTier* tier = DailyBonusManager::instance->currentTier())
            DailyBonusManager::instance->Claim(tier->id);
    }
    // A prize won in the gift pack joins the counter when the player collects it, as the pack
    // closes.
    if (GiftPackShowing()) {
        m_counterWaitsForCollect = true;
        return;
    }
    Refresh();
}

bool GameScreen::GiftPackShowing() {
    const PopupManager* popups = PopupManager::instance;
    return popups && popups->showing() && popups->currentPopupName() == "gacha";
}

bool GameScreen::ShouldAskForRating() const {
    const ProfileSettings::Rating& rating = Profile::instance->settings().rating();
    if (rating.doNotAskAgain() || rating.rated()) return false;
    const LevelManager* levels = LevelManager::instance;
    if (!levels || !levels->world() || !levels->level()) return false;
    // True only on the last level of a world: index 19 in a world of 20 levels passes, index 18
    // does not.
    return levels->level()->GetIndex() + 1 == static_cast<int>(levels->world()->GetLevels().size());
}

void GameScreen::NextLevel() {
    LevelManager* levels = LevelManager::instance;
    const LevelProperties* next = levels ? levels->LoadNextLevel() : nullptr;
    if (!next) {
        // No level follows, so the player chooses a world and the navigation history is reset.
        // Otherwise the next level loads into this same screen without a transition.
        Leave("worldSelection", true);
        return;
    }
    LoadIntoLevel(*next);
    Refresh();
}

void GameScreen::ReportAd(const std::string& event, const std::string& extraKey, int extraValue,
                          engine::services::AdNetwork network,
                          const engine::services::AdPlacement& placement, bool trigger) {
    AnalyticsParameters parameters = WhereInTheGameNow();
    // A triggered report says that the end of a level caused the ad, and ignores extraKey and
    // extraValue. Rewarded videos pass false and send that pair instead.
    if (trigger) {
        parameters.emplace_back("trigger", std::string("levelEnded"));
    } else {
        parameters.emplace_back(extraKey, extraValue);
    }
    parameters.emplace_back("adNetwork", engine::services::AdNetworkName(network));
    parameters.emplace_back("adPlacement", placement.ToString());
    Report(event, parameters);
}

void GameScreen::OnRewardedAdCompleted(engine::services::AdNetwork network,
                                       const engine::services::AdPlacement& placement) {
    ProfilePlayer& player = Profile::instance->player();
    // Reported before the grant so that hintsBefore is the old count: a player with 2 hints is
    // reported with 2 and then has 3. The profile is saved straight away, before the popup opens.
    ReportAd("rewardedVideoCompleted", "hintsBefore", player.hints(), network, placement, false);
    player.GrantHints(1);
    Profile::instance->Save();
    Refresh();
    OpenPopup("hintAwarded");
}

void GameScreen::OnRewardedAdSkipped(engine::services::AdNetwork network,
                                     const engine::services::AdPlacement& placement) {
    ReportAd("rewardedVideoSkipped", "hintsBefore", Profile::instance->player().hints(), network,
             placement, false);
}

}  // namespace tessel
