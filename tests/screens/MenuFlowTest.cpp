#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../progress/ProfileTestSupport.h"
#include "data/Config.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "game/Game.h"
#include "game/Loader.h"
#include "localisation/StringManager.h"
#include "platform/headless/Headless.h"
#include "platform/headless/ScriptedNotificationService.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "screens/GenericPopup.h"
#include "screens/LevelSelectionScreen.h"
#include "screens/LevelSelectionScreenElement.h"
#include "screens/MainScreen.h"
#include "screens/SettingsPopup.h"
#include "screens/SplashScreen.h"
#include "screens/WorldLockedPopup.h"
#include "screens/WorldSelectionScreen.h"
#include "screens/WorldSelectionScreenElement.h"
#include "services/NotificationManager.h"
#include "services/Services.h"
#include "startup/InitializationManager.h"
#include "ui/Fader.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"
#include "util/Utils.h"

namespace {

using tessel::LevelManager;
using tessel::Profile;
using tessel::ProfileProgress;
using tessel::ScreenManager;

// The shipped game started through its start scene in the headless front end, with the
// scripted reminder service, in a data folder of its own.
class MenuFlow : public ::testing::Test {
protected:
    MenuFlow() { tessel::Profile::SetPlainOnly(false); }
    ~MenuFlow() override {
        tessel::Loader::SetFirstScreen("");
        tessel::Services::SetNotifications(nullptr);
        tessel::Config::instance().Reset();
    }

    // Starts the game (again) and steps until start-up has opened the first screen.
    void Launch(const std::string& screen = "", const std::string& mode = "") {
        m_headless.reset();
        // Nothing of an earlier test's player stays in memory.
        tessel::Config::instance().ParseConfig(
            R"({"profile": {"initialWorldID": "basic-world-01"}})");
        Profile::instance().Reset();
        tessel::Config::instance().Reset();
        tessel::Loader::SetFirstScreen(screen, mode);
        tessel::Services::SetNotifications(&m_reminders);
        m_headless = std::make_unique<platform::Headless>(
            platform::HeadlessOptions{TESSEL_RESOURCES_DIR, m_folder.str()});
        tessel::Boot("Start");
        ASSERT_TRUE(m_headless->StepUntil([] {
            return ScreenManager::instance && !ScreenManager::instance->currentScreenName().empty();
        }));
    }
    std::string Screen() const { return ScreenManager::instance->currentScreenName(); }
    template <class T>
    T* ScreenAs(const std::string& name) const {
        return dynamic_cast<T*>(ScreenManager::instance->GetScreen(name));
    }
    engine::Node* Find(const std::string& screen, const char* name) const {
        return tessel::Utils::FindNode(ScreenManager::instance->GetScreen(screen)->GetNode(), name);
    }
    static engine::Vector2 Centre(const engine::Node* node) {
        engine::Vector2 c[4];
        node->GetWorldCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }
    void Click(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        m_headless->Click(Centre(node));
    }
    template <class T>
    bool StepToIdle(T* screen) {
        return m_headless->StepUntil([screen] { return screen->GetState() == T::State::IDLE; });
    }
    static void SolveFirstLevel() {
        auto& world =
            Profile::instance().progress().GetWorld(LevelManager::Mode::BASIC, "basic-world-01");
        world.status = ProfileProgress::Status::UNLOCKED;
        world.level = 1;
        Profile::instance().player().SetConsentGranted(true);
        Profile::instance().Save();
    }

    profiletest::TempFolder m_folder{"menus"};
    platform::ScriptedNotificationService m_reminders;
    std::unique_ptr<platform::Headless> m_headless;
};

TEST_F(MenuFlow, FirstLaunchAsksForConsentThenOpensTheFirstLevelWithTheStackReset) {
    Launch();
    EXPECT_EQ(Screen(), "splash");
    auto* splash = ScreenAs<tessel::SplashScreen>("splash");
    ASSERT_TRUE(m_headless->StepUntil(
        [&] { return splash->GetState() == tessel::SplashScreen::State::CONSENT_POPUP; }));
    engine::Node* consent = Find("splash", "ConsentContainer");
    ASSERT_TRUE(consent && consent->IsActiveInHierarchy());
    m_headless->Step(30);
    EXPECT_EQ(Screen(), "splash") << "the panel waits for the player";

    Click(Find("splash", "ButtonAccept"));
    ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "game"; }));
    EXPECT_EQ(ScreenManager::instance->GetNavigationStack(), std::vector<std::string>{"game"});
    EXPECT_TRUE(Profile::instance().player().consentGranted());
    EXPECT_TRUE(m_reminders.consent());
    const auto* levels = LevelManager::instance;
    ASSERT_TRUE(levels->world() && levels->level());
    EXPECT_EQ(levels->world()->GetId(), "basic-world-01");
    EXPECT_EQ(Profile::instance().progress().GetLevelStatus(LevelManager::Mode::BASIC,
                                                            "basic-world-01", 0),
              ProfileProgress::Status::UNLOCKED);
}

// The consent panel leaves the game's name and tagline behind it whole, on the usual canvas
// and on a tall phone's.
TEST_F(MenuFlow, TheConsentPanelCoversNeitherTheTitleNorTheTagline) {
    for (const float height : {1920.0f, 2340.0f}) {
        SCOPED_TRACE(testing::Message() << "1080 x " << height);
        Launch();
        m_headless->GetWorld().SetCanvasSize({1080, height});
        auto* splash = ScreenAs<tessel::SplashScreen>("splash");
        ASSERT_TRUE(m_headless->StepUntil(
            [&] { return splash->GetState() == tessel::SplashScreen::State::CONSENT_POPUP; }));
        const engine::Rect panel = Find("splash", "ConsentPanel")->GetWorldBounds();
        for (const char* name : {"Title", "Tagline"}) {
            const engine::Rect text = Find("splash", name)->GetWorldBounds();
            EXPECT_GT(text.y, panel.YMax())
                << name << " reaches down to " << text.y << ", the panel up to " << panel.YMax();
        }
        EXPECT_GE(panel.y, 0.0f) << "the panel stays on the screen";
    }
}

TEST_F(MenuFlow, LaterLaunchesSkipConsentAndLandOnTheFirstLevelUntilItIsSolvedThenOnMain) {
    Launch();
    Profile::instance().player().SetConsentGranted(true);
    Profile::instance().Save();

    Launch();
    auto* splash = ScreenAs<tessel::SplashScreen>("splash");
    bool asked = false;
    ASSERT_TRUE(m_headless->StepUntil([&] {
        asked = asked || splash->GetState() == tessel::SplashScreen::State::CONSENT_POPUP;
        return Screen() != "splash";
    }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(Screen(), "game");

    SolveFirstLevel();
    Launch();
    ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() != "splash"; }));
    EXPECT_EQ(Screen(), "main");
    EXPECT_EQ(ScreenManager::instance->GetNavigationStack(), std::vector<std::string>{"main"});
}

TEST_F(MenuFlow, MainButtonsDoNothingDuringFadesAndLeadThroughWorldsAndLevelsAndBack) {
    Launch("main");
    auto* main = ScreenAs<tessel::MainScreen>("main");
    ASSERT_EQ(main->GetState(), tessel::MainScreen::State::INITIAL);
    m_headless->Step();
    ASSERT_EQ(main->GetState(), tessel::MainScreen::State::FADING_IN);
    main->OnClick("ButtonBasicMode");
    ASSERT_TRUE(StepToIdle(main));
    m_headless->Step(3);
    EXPECT_EQ(Screen(), "main") << "a click during the fade-in is dropped";

    main->OnClick("ButtonRotationMode");
    main->OnClick("ButtonBasicMode");  // the fade-out has begun: ignored
    ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "worldSelection"; }));
    EXPECT_EQ(LevelManager::instance->GetMode(), LevelManager::Mode::ROTATION);
    auto* worlds = ScreenAs<tessel::WorldSelectionScreen>("worldSelection");
    ASSERT_TRUE(StepToIdle(worlds));
    m_headless->PressKey(engine::Key::ESCAPE);
    ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "main"; }));
    EXPECT_EQ(ScreenManager::instance->GetNavigationStack(), std::vector<std::string>{"main"});
}

// The fade over main ends uncovered, so the player's taps reach the buttons, both on the way in
// from start-up and on the way back from a mode's worlds.
TEST_F(MenuFlow, AfterEveryFadeMainIsUncoveredAndItsButtonsAnswerTaps) {
    Launch();
    SolveFirstLevel();
    Launch();
    ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "main"; }));
    auto* main = ScreenAs<tessel::MainScreen>("main");
    for (const auto& [button, mode] :
         {std::pair{"ButtonRotationMode", LevelManager::Mode::ROTATION},
          std::pair{"ButtonBasicMode", LevelManager::Mode::BASIC}}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(StepToIdle(main));
        const tessel::Fader* fader = tessel::Fader::instance();
        ASSERT_NE(fader, nullptr);
        EXPECT_EQ(fader->GetState(), tessel::Fader::State::HIDDEN);
        EXPECT_FALSE(fader->GetNode()->IsActiveInHierarchy());
        engine::Node* target = Find("main", button);
        ASSERT_NE(target, nullptr);
        const engine::Graphic* hit = engine::EventSystem::Current()->Raycast(Centre(target));
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit->GetNode()->IsChildOf(target)) << hit->GetNode()->GetName();

        Click(target);
        ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "worldSelection"; }));
        EXPECT_EQ(LevelManager::instance->GetMode(), mode);
        auto* worlds = ScreenAs<tessel::WorldSelectionScreen>("worldSelection");
        ASSERT_TRUE(StepToIdle(worlds));
        EXPECT_EQ(tessel::Fader::instance()->GetState(), tessel::Fader::State::HIDDEN);
        Click(Find("worldSelection", "ButtonBack"));
        ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "main"; }));
    }
}

TEST_F(MenuFlow, ALockedWorldOpensWorldLockedWithTheMissingStars) {
    Launch("worldSelection", "basic");
    auto* worlds = ScreenAs<tessel::WorldSelectionScreen>("worldSelection");
    ASSERT_TRUE(StepToIdle(worlds));
    ASSERT_GE(worlds->elements().size(), 2u);
    Click(worlds->elements()[1]->GetNode());
    m_headless->Step(2);
    auto* popups = tessel::PopupManager::instance;
    ASSERT_EQ(popups->currentPopupName(), "worldLocked");
    const auto* body = tessel::Utils::FindNode(popups->GetCurrentPopup()->GetNode(), "Body")
                           ->GetComponent<engine::Label>();
    const int threshold = worlds->elements()[1]->world()->GetStarThreshold();
    EXPECT_NE(body->GetText().find("<color=#FAF136FF><size=160%>" + std::to_string(threshold) +
                                   "</size>"),
              std::string::npos)
        << body->GetText();
    EXPECT_EQ(Screen(), "worldSelection");

    popups->Back();
    Profile::instance().player().SetStars(55);
    tessel::WorldProperties rich;
    rich.SetStarThreshold(40);
    popups->Show("worldLocked", {}, "world", rich);
    EXPECT_NE(body->GetText().find("<size=160%>0</size>"), std::string::npos) << body->GetText();
    EXPECT_EQ(tessel::WorldLockedPopup::MissingStars(40, 55), 0);
}

// Coming back to the world list in a session that began elsewhere, the list opens at the world
// played last even on its first showing, when its elements are only just made.
TEST_F(MenuFlow, TheWorldListOpensAtTheWorldPlayedLastOnItsFirstShowing) {
    Launch("main");
    LevelManager* levels = LevelManager::instance;
    const auto& all = levels->Worlds(LevelManager::Mode::BASIC);
    ASSERT_GE(all.size(), 8u);
    levels->SetMode(LevelManager::Mode::BASIC);
    levels->SetWorld(levels->GetWorld(LevelManager::Mode::BASIC, all.back().GetId()));
    ScreenManager::instance->SetScreen("worldSelection", true);
    auto* worlds = ScreenAs<tessel::WorldSelectionScreen>("worldSelection");
    ASSERT_TRUE(StepToIdle(worlds));
    const engine::Rect view = Find("worldSelection", "Viewport")->GetWorldBounds();
    const auto& elements = worlds->elements();
    ASSERT_EQ(elements.size(), all.size());
    const engine::Rect last = elements.back()->GetNode()->GetWorldBounds();
    EXPECT_GE(last.y, view.y - 0.5f) << "the last world is cut off at the bottom";
    EXPECT_LE(last.YMax(), view.YMax() + 0.5f);
    EXPECT_GT(elements.front()->GetNode()->GetWorldBounds().Center().y, view.YMax())
        << "the list still rests at its top";
}

TEST_F(MenuFlow, TheLevelGridMarksTutorialsAndIgnoresLockedLevels) {
    Launch("levelSelection", "basic");
    auto* grid = ScreenAs<tessel::LevelSelectionScreen>("levelSelection");
    ASSERT_TRUE(StepToIdle(grid));
    const auto& elements = grid->elements();
    ASSERT_EQ(elements.size(), 100u);
    const size_t levels = LevelManager::instance->world()->GetLevels().size();
    EXPECT_TRUE(elements[levels - 1]->GetNode()->IsActiveSelf());
    EXPECT_FALSE(elements[levels]->GetNode()->IsActiveSelf());
    auto find = [&](size_t i, const char* name) {
        return tessel::Utils::FindNode(elements[i]->GetNode(), name);
    };
    EXPECT_TRUE(find(0, "TutorialIndicator")->IsActiveInHierarchy());
    EXPECT_FALSE(find(0, "UnlockedText")->IsActiveSelf());
    EXPECT_TRUE(find(1, "LockedContainer")->IsActiveSelf());
    EXPECT_EQ(find(1, "LockedText")->GetComponent<engine::Label>()->GetText(), "02");

    Click(elements[1]->GetNode());
    m_headless->Step(10);
    EXPECT_EQ(Screen(), "levelSelection") << "a locked level does nothing";
    Click(elements[0]->GetNode());
    ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "game"; }));
    EXPECT_EQ(ScreenManager::instance->GetNavigationStack(),
              (std::vector<std::string>{"levelSelection", "game"}));
}

TEST(LevelSelection, TutorialLevelsAndScrollPositions) {
    using S = tessel::LevelSelectionScreen;
    EXPECT_TRUE(S::IsTutorial(0, 1, 0));
    EXPECT_FALSE(S::IsTutorial(0, 2, 0));
    EXPECT_FALSE(S::IsTutorial(0, 1, 1));
    EXPECT_TRUE(S::IsTutorial(2, 0, 0));
    EXPECT_FALSE(S::IsTutorial(1, 0, 0));
    EXPECT_FALSE(S::IsTutorial(3, 0, 0));
    EXPECT_EQ(S::ScrollPosition(20, 30, 4, 188, 36), 0.0f);
    EXPECT_EQ(S::ScrollPosition(15, 60, 4, 188, 36), 1.0f);
    // row 5 of 15 rows
    EXPECT_FLOAT_EQ(S::ScrollPosition(20, 60, 4, 188, 36),
                    1.0f - (224.0f * 5 - 36) / (224.0f * 14 - 36));
    using W = tessel::WorldSelectionScreen;
    EXPECT_EQ(W::ScrollPosition(3, 8, 230, 30), 1.0f);
    EXPECT_EQ(W::ScrollPosition(15, 20, 230, 30), 0.0f);
    EXPECT_FLOAT_EQ(W::ScrollPosition(10, 20, 230, 30),
                    1.0f - (260.0f * 10 - 30) / (260.0f * 19 - 30));
}

TEST_F(MenuFlow, SettingsSwitchesFlipTheStoredVolumesAndALanguageChangeRelabelsTheScreen) {
    Launch("main");
    auto* main = ScreenAs<tessel::MainScreen>("main");
    ASSERT_TRUE(StepToIdle(main));
    Profile::instance().settings().audio().SetMusicVolume(0.3f);
    Click(Find("main", "ButtonSettings"));
    auto* popups = tessel::PopupManager::instance;
    ASSERT_TRUE(m_headless->StepUntil([&] {
        return popups->GetCurrentPopup() &&
               popups->GetCurrentPopup()->GetDisplayState() == tessel::Popup::DisplayState::SHOWING;
    }));
    ASSERT_EQ(popups->currentPopupName(), "settings");
    auto* settings = dynamic_cast<tessel::SettingsPopup*>(popups->GetCurrentPopup());
    settings->OnClick("ButtonMusic");
    EXPECT_FLOAT_EQ(Profile::instance().settings().audio().musicVolume(), 0.7f);
    settings->OnClick("ButtonMusic");
    EXPECT_NEAR(Profile::instance().settings().audio().musicVolume(), 0.3f, 1e-6f);
    const bool reminders = Profile::instance().settings().general().notifications();
    settings->OnClick("ButtonNotifications");
    EXPECT_NE(Profile::instance().settings().general().notifications(), reminders);

    const auto* caption = tessel::Utils::FindNode(Find("main", "ButtonBasicMode"), "Label")
                              ->GetComponent<engine::Label>();
    EXPECT_EQ(caption->GetText(), "Classic");
    settings->OnLanguageChosen("de");
    m_headless->Step();
    EXPECT_EQ(caption->GetText(), "Klassisch");
    EXPECT_EQ(Profile::instance().settings().general().language(), "de");
    settings->OnLanguageChosen("xx");
    EXPECT_EQ(Profile::instance().settings().general().language(), "de")
        << "an unlisted language leaves the choice";

    m_headless->PressKey(engine::Key::ESCAPE);
    m_headless->Step(2);
    EXPECT_FALSE(popups->showing());
}

TEST_F(MenuFlow, GenericPopupLayoutsAndKeys) {
    Launch("main");
    auto* popups = tessel::PopupManager::instance;
    std::vector<bool> closings;
    const auto note = [&](bool canceled, const tessel::Param&) { closings.push_back(canceled); };
    const auto settle = [&] {
        return m_headless->StepUntil([&] {
            return popups->GetCurrentPopup() && popups->GetCurrentPopup()->GetDisplayState() ==
                                                    tessel::Popup::DisplayState::SHOWING;
        });
    };
    const auto node = [&](const char* name) {
        return tessel::Utils::FindNode(popups->GetCurrentPopup()->GetNode(), name);
    };
    popups->Show("rewardedVideoPrompt", note, tessel::ParamMap{{"title", std::string("Only")}});
    ASSERT_TRUE(settle());
    EXPECT_TRUE(node("TitleNoBody")->IsActiveSelf());
    EXPECT_EQ(node("TitleNoBody")->GetComponent<engine::Label>()->GetText(), "Only");
    EXPECT_FALSE(node("Title")->IsActiveSelf());
    EXPECT_FALSE(node("Body")->IsActiveSelf());
    EXPECT_FALSE(node("ButtonConifrm")->IsActiveSelf());
    EXPECT_FALSE(node("ButtonCancel")->IsActiveSelf());
    m_headless->PressKey(engine::Key::ESCAPE);
    m_headless->Step(2);

    popups->Show("rewardedVideoPrompt", note,
                 tessel::ParamMap{{"title", std::string("T")},
                                  {"body", std::string("B")},
                                  {"confirm", std::string("Yes")}});
    ASSERT_TRUE(settle());
    EXPECT_TRUE(node("Title")->IsActiveSelf());
    EXPECT_EQ(node("Body")->GetComponent<engine::Label>()->GetText(), "B");
    EXPECT_TRUE(node("ButtonConifrm")->IsActiveSelf());
    EXPECT_FALSE(node("ButtonCancel")->IsActiveSelf());
    m_headless->PressKey(engine::Key::RETURN);
    m_headless->Step(2);

    popups->Show("levelGenerationOverwritePopup", note);
    ASSERT_TRUE(settle());
    EXPECT_EQ(node("Title")->GetComponent<engine::Label>()->GetText(), "Replace the level?")
        << "without parameters the template's texts stay";
    EXPECT_TRUE(node("ButtonCancel")->IsActiveSelf());
    Click(node("ButtonConifrm"));
    m_headless->Step(2);
    EXPECT_EQ(closings, (std::vector<bool>{true, false, false}));
}

TEST_F(MenuFlow, TwoReceivedRemindersAwardOneHint) {
    Launch("main");
    auto* main = ScreenAs<tessel::MainScreen>("main");
    ASSERT_TRUE(StepToIdle(main));
    const int hints = Profile::instance().player().hints();
    m_reminders.Open();
    m_reminders.Open();
    m_headless->Step(3);
    EXPECT_EQ(Profile::instance().player().hints(), hints + 1);
    EXPECT_TRUE(tessel::NotificationManager::instance->notifications().empty());
}

TEST_F(MenuFlow, LeavingTheGameSchedulesTheReminderAndComingBackCancelsIt) {
    Launch("main");
    Profile::instance().settings().general().SetNotifications(true);
    m_headless->SetPaused(true);
    m_headless->Step(2);
    ASSERT_TRUE(m_reminders.pending());
    EXPECT_TRUE(m_reminders.pending()->repeatDaily);
    EXPECT_GT(m_reminders.pending()->delaySeconds, 0.0);
    m_headless->SetPaused(false);
    m_headless->Step(2);
    EXPECT_FALSE(m_reminders.pending());

    Profile::instance().settings().general().SetNotifications(false);
    m_headless->SetPaused(true);
    m_headless->Step(2);
    EXPECT_FALSE(m_reminders.pending()) << "switched off, nothing is scheduled";
}

TEST_F(MenuFlow, GoingToTheBackgroundSavesTheProfile) {
    Launch("main");
    int saves = 0;
    const auto token = Profile::OnPostSave.Subscribe([&](bool ok) { saves += ok ? 1 : 0; });
    m_headless->SetPaused(true);
    m_headless->Step(2);
    EXPECT_EQ(saves, 1);
    m_headless->SetPaused(false);
    m_headless->Step(2);
    EXPECT_EQ(saves, 1) << "coming back saves nothing";
    Profile::OnPostSave.Unsubscribe(token);
}

// A browser page cannot remind a player once it is closed: no switch, nothing scheduled.
TEST_F(MenuFlow, ADeviceThatCannotRemindOffersNoSwitchAndSchedulesNothing) {
    m_reminders.SetAvailable(false);
    Launch("main");
    Profile::instance().settings().general().SetNotifications(true);
    auto* main = ScreenAs<tessel::MainScreen>("main");
    ASSERT_TRUE(StepToIdle(main));
    Click(Find("main", "ButtonSettings"));
    auto* popups = tessel::PopupManager::instance;
    ASSERT_TRUE(m_headless->StepUntil([&] {
        return popups->GetCurrentPopup() &&
               popups->GetCurrentPopup()->GetDisplayState() == tessel::Popup::DisplayState::SHOWING;
    }));
    engine::Node* popup = popups->GetCurrentPopup()->GetNode();
    for (const char* name :
         {"ButtonNotifications", "NotificationsIconOn", "NotificationsIconOff"}) {
        const engine::Node* node = tessel::Utils::FindNode(popup, name);
        ASSERT_TRUE(node) << name;
        EXPECT_FALSE(node->IsActiveInHierarchy()) << name;
    }
    EXPECT_TRUE(tessel::Utils::FindNode(popup, "ButtonMusic")->IsActiveInHierarchy());
    m_headless->SetPaused(true);
    m_headless->Step(2);
    EXPECT_FALSE(m_reminders.pending());
    EXPECT_TRUE(m_reminders.history().empty());
}

struct ReminderCase {
    int delay, minHour, maxHour;
    int hour, minute;
    int expectDay, expectHour, expectMinute, expectSecond;
};

TEST(NotificationDate, FollowsTheBandOfHours) {
    const std::vector<ReminderCase> cases = {
        {2, 9, 21, 5, 0, 0, 9, 0, 0},      // before the band: its start the same day
        {20, 9, 21, 15, 0, 1, 11, 0, 17},  // inside the band: kept to the second
        {24, 9, 21, 22, 30, 2, 9, 0, 0},   // past the band: its start the day after
        {0, 0, 0, 15, 0, 1, 0, 0, 0},      // nothing set: midnight of the next day
    };
    for (const auto& c : cases) {
        const auto now = *engine::DateTime::FromCivil(2026, 3, 10, c.hour, c.minute, 17,
                                                      engine::DateTime::Kind::LOCAL);
        const auto date =
            tessel::NotificationManager::GetNotificationDate(now, c.delay, c.minHour, c.maxHour);
        SCOPED_TRACE(c.delay);
        EXPECT_EQ(date.Day(), 10 + c.expectDay);
        EXPECT_EQ(date.Hour(), c.expectHour);
        EXPECT_EQ(date.Minute(), c.expectMinute);
        EXPECT_EQ(date.Second(), c.expectSecond);
    }
}

}  // namespace
