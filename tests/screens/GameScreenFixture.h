#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../TestFolders.h"
#include "audio/SoundEffect.h"
#include "audio/SoundEffectManager.h"
#include "bots/AutoSolver.h"
#include "data/Config.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/FrontEnd.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "game/Game.h"
#include "game/Loader.h"
#include "platform/headless/Headless.h"
#include "platform/headless/ScriptedNotificationService.h"
#include "play/Level.h"
#include "progress/GachaPack.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "screens/GachaGiftElement.h"
#include "screens/GachaPopup.h"
#include "screens/GameScreen.h"
#include "services/Services.h"
#include "ui/framework/Popup.h"
#include "ui/framework/PopupManager.h"
#include "ui/framework/ScreenManager.h"
#include "util/Utils.h"

namespace gamescreentest {

using tessel::LevelManager;
using tessel::Profile;
using tessel::ProfileProgress;
using tessel::ScreenManager;

// Advertisements as the test wants them: a rewarded video and an interstitial are ready or not;
// an interstitial is over as soon as it is shown, a rewarded video when the test ends it, and
// the test sees how many were shown.
class TestMediation : public engine::services::IMediationService {
public:
    bool ready = false;
    bool interstitialReady = false;
    int interstitials = 0;
    int rewardedVideos = 0;
    // Ends the rewarded video on show, watched to the end or skipped.
    void EndVideo(bool watched) {
        (watched ? OnRewardedVideoCompleted : OnRewardedVideoSkipped)
            .Raise(engine::services::AdNetwork::HOUSE_ADS, {"test-video"});
    }
    void ShowBanner() override {}
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override {
        ++interstitials;
        OnInterstitialCompleted.Raise(engine::services::AdNetwork::HOUSE_ADS, {"test"});
    }
    bool IsRewardedVideoReady() override { return ready; }
    void ShowRewardedVideo() override { ++rewardedVideos; }
    void SetConsent(bool) override {}
    engine::services::AdNetwork DefaultBannerNetwork() const override {
        return engine::services::AdNetwork::HOUSE_ADS;
    }
};

// Listens to the sound-effect players and writes down every effect that starts, in order, as
// the player would hear it.
class SoundLog : public engine::Component {
public:
    static constexpr const char* IDS[] = {"buttonClick",
                                          "dailyBonusUnlocked",
                                          "gachaAwarded",
                                          "gachaSelectedGiftOpened",
                                          "gachaUnselectedGiftOpened",
                                          "hintAwarded",
                                          "levelComplete",
                                          "levelCompleteConfetti",
                                          "levelCompleteProgressBarFull",
                                          "levelCompleteStar"};
    std::vector<std::string> played;

    bool Heard(const std::string& id) const { return Count(id) > 0; }
    int Count(const std::string& id) const {
        int n = 0;
        for (const std::string& p : played)
            n += p == id ? 1 : 0;
        return n;
    }

protected:
    void Update() override {
        const tessel::SoundEffectManager* sounds = tessel::SoundEffectManager::instance;
        if (!sounds) return;
        for (const tessel::SoundEffect* effect : sounds->Effects()) {
            if (effect->state() != tessel::SoundEffect::State::PLAYING || !effect->Source())
                continue;
            if (!m_seen.insert({effect, effect->Source()->GetVoice()}).second) continue;
            for (const char* id : IDS) {
                if (sounds->FindEffect(id) == effect->Properties()) played.emplace_back(id);
            }
        }
    }

private:
    std::set<std::pair<const void*, int>> m_seen;
};

// The shipped game opened on its game screen in the headless front end, in a data folder of its
// own, with the player's profile prepared by the test before the launch. It keeps the names of
// the popups in the order they opened and the sound effects that were heard.
class GameScreenFlow : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 30.0f;

    GameScreenFlow() {
        Profile::SetPlainOnly(false);
        engine::services::Install({.mediation = &m_mediation, .notifications = &m_reminders});
        m_popupToken = tessel::Popup::OnPopupShown.Subscribe([this](tessel::Popup* popup) {
            if (!tessel::PopupManager::instance) return;
            for (const std::string& name : tessel::PopupManager::instance->GetPopupNames()) {
                if (tessel::PopupManager::instance->GetPopup(name) == popup)
                    m_opened.push_back(name);
            }
        });
    }
    ~GameScreenFlow() override {
        tessel::Popup::OnPopupShown.Unsubscribe(&m_popupToken);
        tessel::Popup::OnPopupShown.Unsubscribe(&m_shownToken);
        m_headless.reset();
        tessel::Loader::SetFirstScreen("");
        engine::services::Install({});
        tessel::Config::instance->Reset();
    }

    void Launch(const std::string& screen = "game") {
        m_headless.reset();
        m_sounds = nullptr;
        tessel::Config::instance->Reset();
        tessel::Loader::SetFirstScreen(screen);
        m_headless = std::make_unique<platform::Headless>(
            platform::HeadlessOptions{TESSEL_RESOURCES_DIR, m_folder});
        tessel::Boot("Start");
        ASSERT_TRUE(m_headless->StepUntil([screen] {
            if (screen != "game")
                return ScreenManager::instance &&
                       ScreenManager::instance->currentScreenName() == screen;
            tessel::GameScreen* game = Game();
            return game && game->state() == tessel::GameScreen::State::IDLE;
        }));
        m_sounds = engine::Node::Create("SoundLog")->AddComponent<SoundLog>();
        m_opened.clear();
    }
    // A first launch, in a new data folder, writes the profile the test then shapes and saves
    // for the real one.
    template <class F>
    void LaunchWith(F&& prepare, const std::string& screen = "game") {
        m_folder = test_support::FreshDataDir("game-screen");
        Launch();
        Profile::instance->player().SetConsentGranted(true);
        prepare();
        Profile::instance->Save();
        Launch(screen);
    }
    // Opens the game screen on a level of a world, as the level list does.
    void PlayLevel(LevelManager::Mode mode, const std::string& world, int index) {
        ASSERT_TRUE(LevelManager::instance->LoadLevel(mode, world, index));
        ScreenManager::instance->SetScreen("game", true);
        ASSERT_TRUE(m_headless->StepUntil(
            [] { return Game() && Game()->state() == tessel::GameScreen::State::IDLE; }));
        m_opened.clear();
    }
    // The world's record in the profile (added when missing), at `level` solved levels.
    static void SetWorld(LevelManager::Mode mode, const std::string& world, int level,
                         ProfileProgress::Status status = ProfileProgress::Status::UNLOCKED) {
        auto& record = Profile::instance->progress()[mode]->worlds.GetOrAdd(world);
        record.status = status;
        record.level = level;
    }

    static tessel::GameScreen* Game() {
        ScreenManager* screens = ScreenManager::instance;
        return screens ? dynamic_cast<tessel::GameScreen*>(screens->GetCurrentScreen()) : nullptr;
    }
    engine::Button* GameButton(const char* name) const {
        engine::Node* node = tessel::Utils::FindNode(Game()->GetNode(), name);
        return node ? node->GetComponent<engine::Button>() : nullptr;
    }
    engine::Node* GameNode(const char* name) const {
        return tessel::Utils::FindNode(Game()->GetNode(), name);
    }
    static engine::Vector2 Centre(const engine::Node* node) {
        engine::Vector2 c[4];
        node->GetWorldCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }
    static int WorldSize(LevelManager::Mode mode, const std::string& world) {
        return static_cast<int>(LevelManager::instance->GetWorld(mode, world)->GetLevels().size());
    }
    static int FirstWorldSize() { return WorldSize(LevelManager::Mode::BASIC, "basic-world-01"); }
    std::string Popup() const { return tessel::PopupManager::instance->currentPopupName(); }
    template <class T>
    T* PopupAs() const {
        tessel::Popup* popup = tessel::PopupManager::instance->GetCurrentPopup();
        return popup ? popup->GetNode()->GetComponent<T>() : nullptr;
    }
    engine::Node* PopupNode(const char* name) const {
        tessel::Popup* popup = tessel::PopupManager::instance->GetCurrentPopup();
        return popup ? tessel::Utils::FindNode(popup->GetNode(), name) : nullptr;
    }
    // Taps a button of the popup on top where the player sees it.
    void TapPopup(const char* name) {
        engine::Node* node = PopupNode(name);
        ASSERT_NE(node, nullptr) << name << " in " << Popup();
        ASSERT_TRUE(node->IsActiveInHierarchy()) << name << " in " << Popup();
        m_headless->Click(Centre(node));
    }
    bool StepUntilPopup(const std::string& name, int frames = 600) {
        return m_headless->StepUntil([&] { return Popup() == name; }, frames);
    }
    // What the player reads on screen now.
    bool Shows(const std::string& text) const {
        return !m_headless->DrawList().FindText(text).empty();
    }

    // Sets the bot solving the game screen's level through the pointer.
    void StartSolver() {
        tessel::Level* level = Game()->level();
        auto* solver = level->GetNode()->AddComponent<tessel::AutoSolver>();
        solver->SetLevel(level);
        solver->SetOutput([](const std::string&) {});
        solver->SetQuitWhenDone(false);
        solver->Restart();
    }

    // Solves the game screen's level through the pointer, up to the level-complete popup.
    void Solve() {
        StartSolver();
        const bool daily = LevelManager::CurrentMode() == LevelManager::Mode::DAILY;
        ASSERT_TRUE(StepUntilPopup(daily ? "dailyBonusLevelComplete" : "levelComplete", 3000));
    }
    // Taps the level-complete popup's next button until the popup goes.
    void TapThroughLevelComplete() {
        ASSERT_TRUE(m_headless->StepUntil(
            [&] {
                if (Popup() != "levelComplete") return true;
                engine::Node* next = PopupNode("ButtonNext");
                if (next && next->IsActiveInHierarchy()) m_headless->Click(Centre(next));
                return Popup() != "levelComplete";
            },
            600));
        m_headless->Step(10);
    }

    // In the gift-pack popup on top: waits until a box can be chosen, taps box `index`, waits
    // for the prize and confirms it. Gives the prize in hints.
    int OpenGiftBox(int index) {
        auto* gacha = PopupAs<tessel::GachaPopup>();
        EXPECT_NE(gacha, nullptr) << Popup();
        if (!gacha || gacha->gifts().size() != 3) return -1;
        EXPECT_TRUE(m_headless->StepUntil(
            [gacha] { return gacha->state() == tessel::GachaPopup::State::IDLE; }, 60));
        m_headless->Click(Centre(gacha->gifts()[static_cast<size_t>(index)]->GetNode()));
        EXPECT_TRUE(m_headless->StepUntil(
            [gacha] { return gacha->state() == tessel::GachaPopup::State::DONE; }, 300));
        const int prize = gacha->selectedItem() ? gacha->selectedItem()->hints : -1;
        TapPopup("ButtonConfirm");
        m_headless->Step(2);
        return prize;
    }

    // Solves the game screen's level through the pointer and taps on through the level-complete
    // popup; gives the popups that opened after it, in order, until the chain stops at one the
    // test looks at or the next level starts.
    std::vector<std::string> SolveAndTapThroughLevelComplete() {
        std::vector<std::string> shown;
        m_shownToken = tessel::Popup::OnPopupShown.Subscribe([&shown](tessel::Popup* popup) {
            for (const std::string& name : tessel::PopupManager::instance->GetPopupNames()) {
                if (tessel::PopupManager::instance->GetPopup(name) == popup &&
                    (shown.empty() || shown.back() != name))
                    shown.push_back(name);
            }
        });
        StartSolver();
        EXPECT_TRUE(m_headless->StepUntil([&] { return Popup() == "levelComplete"; }, 3000));
        const tessel::LevelProperties* solved = LevelManager::instance->level();
        m_headless->StepUntil(
            [&] {
                if (Popup() == "levelComplete") {
                    engine::Node* next = tessel::Utils::FindNode(
                        tessel::PopupManager::instance->GetCurrentPopup()->GetNode(), "ButtonNext");
                    if (next && next->IsActiveInHierarchy()) m_headless->Click(Centre(next));
                }
                return shown.size() > 1 || LevelManager::instance->level() != solved;
            },
            1500);
        m_headless->Step(30);
        tessel::Popup::OnPopupShown.Unsubscribe(&m_shownToken);
        return shown;
    }

    // The popups opened since the launch (or the last PlayLevel), each once in a row.
    std::vector<std::string> Opened() const {
        std::vector<std::string> names;
        for (const std::string& name : m_opened) {
            if (names.empty() || names.back() != name) names.push_back(name);
        }
        return names;
    }

    std::string m_folder = test_support::FreshDataDir("game-screen");
    TestMediation m_mediation;
    platform::ScriptedNotificationService m_reminders;
    std::unique_ptr<platform::Headless> m_headless;
    SoundLog* m_sounds = nullptr;
    std::vector<std::string> m_opened;
    uint64_t m_shownToken = 0;
    uint64_t m_popupToken = 0;
};

}  // namespace gamescreentest
