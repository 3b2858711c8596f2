#include "screens/GameScreen.h"

#include "audio/SoundEffectManager.h"
#include "data/Config.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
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
#include "services/AdvertisingManager.h"
#include "services/AnalyticsManager.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace tessel {

namespace {
void OpenPopup(const std::string& name, Popup::ClosedCallback callback = {},
               const Param& param = std::nullopt) {
    if (PopupManager::instance) PopupManager::instance->Show(name, callback, param);
}

void Report(const std::string& event, const AnalyticsParameters& parameters) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->ReportEvent(event, parameters);
}

bool CanShowRewardedVideo() {
    return AdvertisingManager::instance && AdvertisingManager::instance->CanShowRewardedVideo();
}
}  // namespace

void GameScreen::OnInit() {
    engine::Node* root = GetNode();
    Utils::BindComponent(m_level, "Level", root);
    Utils::BindNode(m_backgroundNormal, "BackgroundNormal", root);
    Utils::BindNode(m_backgroundDailyBonus, "BackgroundDailyBonus", root);
    Utils::BindComponent(m_levelName, "LevelName", root);
    Utils::BindComponent(m_hintCounterText, "HintCounterText", root);
    Utils::BindComponent(m_buttonRewardedVideo, "ButtonRewardedVideo", root);
    Utils::BindComponent(m_buttonHint, "ButtonHint", root);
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
    if (LevelManager::instance && LevelManager::instance->level()) {
        LoadIntoLevel(*LevelManager::instance->level());
    } else {
        engine::Log::Warning("The game screen was shown without a current level");
    }
    Refresh();
    m_dailyBonusTierUnlocked = false;
    SetState(State::INITIAL);
}

void GameScreen::OnHide() {
    Unsubscribe();
    DestroyTutorial();
}

void GameScreen::OnDestroy() {
    *m_alive = false;
    MenuScreen::OnDestroy();
}

void GameScreen::Unsubscribe() {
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
    const bool solved = LevelManager::instance &&
                        LevelManager::instance->IsCurrentLevelComplete() &&
                        props.GetTutorial().empty();
    m_level->Load(props, solved);
}

void GameScreen::Refresh() {
    const LevelManager* levels = LevelManager::instance;
    if (m_levelName && levels) {
        if (levels->GetMode() == LevelManager::Mode::DAILY) {
            m_levelName->SetText(levels->world() ? GameStrings::Get(levels->world()->GetName())
                                                 : std::string());
        } else if (levels->level()) {
            m_levelName->SetText(
                Format(GameStrings::Get("level-name-format"), levels->level()->GetIndex() + 1));
        }
    }
    if (m_hintCounterText)
        m_hintCounterText->SetText(std::to_string(Profile::instance().player().hints()));
}

void GameScreen::SetState(State state) {
    m_state = state;
    switch (state) {
        case State::FADING_IN:
            GameFade::FadeIn(FADE_DURATION);
            break;
        case State::FADING_OUT:
            GameFade::FadeOut(FADE_DURATION);
            break;
        case State::DONE: {
            ScreenManager* screens = ScreenManager::instance;
            if (!screens) break;
            if (!m_nextScreen.empty()) {
                screens->SetScreen(m_nextScreen, m_nextScreenResetNavigation);
            } else if (!screens->canNavigateBack() || !screens->Back()) {
                screens->SetScreen("levelSelection", true);
            }
            break;
        }
        default:
            break;
    }
}

void GameScreen::UpdateButtons() {
    const bool video = CanShowRewardedVideo();
    if (m_buttonRewardedVideo) m_buttonRewardedVideo->SetInteractable(video);
    if (m_rewardedVideoHintIcon) m_rewardedVideoHintIcon->SetActive(video);
    if (m_buttonHint)
        m_buttonHint->SetInteractable(video || Profile::instance().player().hints() > 0);
}

void GameScreen::Update() {
    UpdateButtons();
    if (m_counterWaitsForCollect && !GiftPackShowing()) {
        m_counterWaitsForCollect = false;
        Refresh();
    }
    switch (m_state) {
        case State::INITIAL:
            SetState(State::FADING_IN);
            break;
        case State::FADING_IN:
        case State::FADING_OUT:
            if (!GameFade::Animating())
                SetState(m_state == State::FADING_IN ? State::IDLE : State::DONE);
            break;
        case State::IDLE:
            if (!IsInputEnabled()) break;
            if (engine::Input::GetKeyDown(engine::Key::ESCAPE)) {
                OnClick("ButtonBack");
                break;
            }
            if (GameNotifications::Received() > 0) {
                ProfilePlayer& player = Profile::instance().player();
                Report("localNotificationHintAwarded", {{"hintsBefore", player.hints()}});
                player.SetHints(player.hints() + 1);
                Profile::instance().Save();
                Refresh();
                OpenPopup("hintAwarded");
                GameNotifications::Clear();
            }
            break;
        default:
            break;
    }
}

void GameScreen::Leave(const std::string& nextScreen, bool resetNavigation) {
    m_nextScreen = nextScreen;
    m_nextScreenResetNavigation = resetNavigation;
    SetState(State::FADING_OUT);
}

void GameScreen::OnButtonClicked(const std::string& name) {
    if (m_state != State::IDLE || !m_level || !m_level->interactable()) return;
    if (name == "ButtonBack") {
        m_level->Abort();
        if (LevelManager::instance) LevelManager::instance->PopState();
        Leave("", false);
    } else if (name == "ButtonSettings") {
        OpenPopup("settings");
    } else if (name == "ButtonRewardedVideo") {
        ShowRewardedVideo();
    } else if (name == "ButtonReset") {
        m_level->Reset();
    } else if (name == "ButtonHint") {
        if (Profile::instance().player().hints() > 0) {
            m_level->ShowHint(false, true);
            Refresh();
        } else {
            std::weak_ptr<bool> alive = m_alive;
            OpenPopup("rewardedVideoPrompt", [this, alive](bool canceled, const Param&) {
                if (!alive.expired()) OnRewardedVideoPromptPopupClosed(canceled);
            });
        }
    }
}

void GameScreen::ShowRewardedVideo() {
    if (!AdvertisingManager::instance) return;
    std::weak_ptr<bool> alive = m_alive;
    AdvertisingManager::instance->ShowRewardedVideo(
        [this, alive](AdNetwork network, const AdPlacement& placement) {
            if (!alive.expired()) OnRewardedAdCompleted(network, placement);
        },
        [this, alive](AdNetwork network, const AdPlacement& placement) {
            if (!alive.expired()) OnRewardedAdSkipped(network, placement);
        });
}

void GameScreen::OnRewardedVideoPromptPopupClosed(bool canceled) {
    if (!canceled && CanShowRewardedVideo()) ShowRewardedVideo();
}

void GameScreen::OnLevelStarted(Level* level) {
    if (level != m_level) return;
    if (AdvertisingManager::instance) AdvertisingManager::instance->ShowBanner();
    const std::string& tutorial = level->properties().GetTutorial();
    if (tutorial.empty()) {
        if (m_buttonsNormal) m_buttonsNormal->SetActive(true);
        if (m_buttonsTutorial) m_buttonsTutorial->SetActive(false);
        return;
    }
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
    std::weak_ptr<bool> alive = m_alive;
    if (LevelManager::CurrentMode() == LevelManager::Mode::DAILY) {
        OpenPopup("dailyBonusLevelComplete", [this, alive](bool, const Param&) {
            if (!alive.expired()) OnDailyBonusLevelCompletePopupClosed();
        });
        return;
    }
    OpenPopup(
        "levelComplete",
        [this, alive](bool canceled, const Param& param) {
            if (!alive.expired()) OnLevelCompletePopupClosed(canceled, param);
        },
        MakeParam("gachaProgress", !previouslyCompleted));
}

void GameScreen::OnLevelCompletePopupClosed(bool, const Param& param) {
    std::weak_ptr<bool> alive = m_alive;
    if (ReadParam<bool>(param, "gachaProgress", false)) {
        const int perGacha = std::max(1, Config::instance().GetValue("game.levelsPerGacha", 5));
        if (Profile::instance().player().levelsCompleted() % perGacha == 0) {
            OpenPopup(
                "gacha",
                [this, alive](bool, const Param&) {
                    if (!alive.expired()) OnProgressGachaPopupClosed();
                },
                MakeParam("gachaPackID", std::string(GachaManager::PROGRESS_PACK_ID)));
            return;
        }
        if (ShouldAskForRating()) {
            OpenPopup("rateUs", [this, alive](bool, const Param&) {
                if (!alive.expired()) OnRateUsPopupClosed();
            });
            return;
        }
    }
    ContinueAfterLevel();
}

void GameScreen::OnProgressGachaPopupClosed() {
    Refresh();
    if (ShouldAskForRating()) {
        std::weak_ptr<bool> alive = m_alive;
        OpenPopup("rateUs", [this, alive](bool, const Param&) {
            if (!alive.expired()) OnRateUsPopupClosed();
        });
        return;
    }
    ContinueAfterLevel();
}

void GameScreen::OnRateUsPopupClosed() {
    if (m_dailyBonusTierUnlocked) {
        ContinueAfterLevel();
    } else {
        NextLevel();
    }
}

void GameScreen::ContinueAfterLevel() {
    std::weak_ptr<bool> alive = m_alive;
    if (!m_dailyBonusTierUnlocked) {
        AdvertisingManager* ads = AdvertisingManager::instance;
        if (ads && ads->CanShowInterstitial()) {
            ads->ShowInterstitial([this, alive](AdNetwork network, const AdPlacement& placement) {
                if (!alive.expired()) OnInterstitialAdCompleted(network, placement);
            });
        }
        NextLevel();
        return;
    }
    m_dailyBonusTierUnlocked = false;
    PlayEffect("dailyBonusUnlocked");
    OpenPopup("dailyBonus", [this, alive](bool canceled, const Param& param) {
        if (!alive.expired()) OnDailyBonusPopupClosed(canceled, param);
    });
}

void GameScreen::OnDailyBonusPopupClosed(bool canceled, const Param& param) {
    const DailyBonusTier* tier = ReadParam<const DailyBonusTier*>(param, "tier", nullptr);
    if (canceled || !tier || !LevelManager::instance || !DailyBonusManager::instance) {
        NextLevel();
        return;
    }
    // The player comes back to the level after the one just solved.
    LevelManager::instance->LoadNextLevel();
    LevelManager::instance->PushState();
    DailyBonusManager::instance->LoadLevel(tier->id);
    Leave("game", false);
}

void GameScreen::OnDailyBonusLevelCompletePopupClosed() {
    const DailyBonusTier* tier =
        DailyBonusManager::instance ? DailyBonusManager::instance->currentTier() : nullptr;
    std::weak_ptr<bool> alive = m_alive;
    OpenPopup(
        "gacha",
        [this, alive](bool, const Param&) {
            if (!alive.expired()) OnDailyBonusGachaPopupClosed();
        },
        MakeParam("gachaPackID", tier ? tier->gachaPack : std::string()));
}

void GameScreen::OnItemAwarded(const GachaItem&) {
    if (LevelManager::CurrentMode() == LevelManager::Mode::DAILY && DailyBonusManager::instance) {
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

void GameScreen::OnDailyBonusGachaPopupClosed() {
    Refresh();
    AdvertisingManager* ads = AdvertisingManager::instance;
    if (ads && ads->CanShowInterstitial()) {
        std::weak_ptr<bool> alive = m_alive;
        ads->ShowInterstitial([this, alive](AdNetwork network, const AdPlacement& placement) {
            if (!alive.expired()) OnDailyBonusInterstitialAdCompleted(network, placement);
        });
        return;
    }
    if (LevelManager::instance) LevelManager::instance->PopState();
    Leave("", false);
}

bool GameScreen::ShouldAskForRating() const {
    const ProfileSettings::Rating& rating = Profile::instance().settings().rating();
    if (rating.doNotAskAgain() || rating.rated()) return false;
    const LevelManager* levels = LevelManager::instance;
    if (!levels || !levels->world() || !levels->level()) return false;
    return levels->level()->GetIndex() + 1 == static_cast<int>(levels->world()->GetLevels().size());
}

void GameScreen::NextLevel() {
    LevelManager* levels = LevelManager::instance;
    const LevelProperties* next = levels ? levels->LoadNextLevel() : nullptr;
    if (!next) {
        Leave("worldSelection", true);
        return;
    }
    LoadIntoLevel(*next);
    Refresh();
}

void GameScreen::ReportAd(const std::string& event, const std::string& extraKey, int extraValue,
                          AdNetwork network, const AdPlacement& placement, bool trigger) {
    const LevelManager* levels = LevelManager::instance;
    AnalyticsParameters parameters;
    parameters.emplace_back("mode", LevelManager::ModeName(LevelManager::CurrentMode()));
    parameters.emplace_back("world",
                            levels && levels->world() ? levels->world()->GetId() : std::string());
    parameters.emplace_back("level",
                            levels && levels->level() ? levels->level()->GetIndex() + 1 : 0);
    parameters.emplace_back("id",
                            levels && levels->level() ? levels->level()->GetId() : std::string());
    if (trigger) {
        parameters.emplace_back("trigger", std::string("levelEnded"));
    } else {
        parameters.emplace_back(extraKey, extraValue);
    }
    parameters.emplace_back("adNetwork", AdNetworkName(network));
    parameters.emplace_back("adPlacement", placement.ToString());
    Report(event, parameters);
}

void GameScreen::OnRewardedAdCompleted(AdNetwork network, const AdPlacement& placement) {
    ProfilePlayer& player = Profile::instance().player();
    ReportAd("rewardedVideoCompleted", "hintsBefore", player.hints(), network, placement, false);
    player.SetHints(player.hints() + 1);
    Profile::instance().Save();
    Refresh();
    OpenPopup("hintAwarded");
}

void GameScreen::OnRewardedAdSkipped(AdNetwork network, const AdPlacement& placement) {
    ReportAd("rewardedVideoSkipped", "hintsBefore", Profile::instance().player().hints(), network,
             placement, false);
}

void GameScreen::OnInterstitialAdCompleted(AdNetwork network, const AdPlacement& placement) {
    ReportAd("interstitialCompleted", "", 0, network, placement, true);
}

void GameScreen::OnDailyBonusInterstitialAdCompleted(AdNetwork network,
                                                     const AdPlacement& placement) {
    ReportAd("interstitialCompleted", "", 0, network, placement, true);
    if (LevelManager::instance) LevelManager::instance->PopState();
    Leave("", false);
}

}  // namespace tessel
