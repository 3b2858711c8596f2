/*
 * Runs the game from its start scene in a headless front end and checks what a player meets in
 * menus, popups, settings, reminders and keyboard focus. Launch discards the running game, clears
 * the shared profile and boots again on the same temporary folder, so whatever a test saved
 * beforehand is read back from there. Tests then tap nodes or send keys, step frames until a
 * screen or popup has settled, and inspect screens, profile and draw commands. Profile, config and
 * installed services are shared by the whole process, so Launch and the destructor put them back.
 * A few plain tests call static helpers without starting the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../progress/ProfileTestSupport.h"
#include "../ui/ContrastSupport.h"
#include "data/Config.h"
#include "engine/DrawList.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/Game.h"
#include "game/Loader.h"
#include "localisation/LanguageSelector.h"
#include "localisation/MenuLocalization.h"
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
#include "ui/framework/Fader.h"
#include "ui/framework/PopupManager.h"
#include "ui/framework/ScreenManager.h"
#include "ui/widgets/SelectionHighlight.h"
#include "ui/widgets/ToggleSwitch.h"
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
    // The switch is static and would otherwise keep whatever value an earlier test in the same
    // process gave it.
    MenuFlow() { tessel::Profile::SetPlainOnly(false); }
    // Puts back the process-wide settings that Launch changes. The services are uninstalled here
    // because m_reminders is destroyed with the fixture, and the installed pointer must not
    // outlive it.
    ~MenuFlow() override {
        tessel::Loader::SetFirstScreen("");
        engine::services::Install({});
        tessel::Config::instance->Reset();
    }

    // Starts the game (again) and steps until start-up has opened the first screen.
    void Launch(const std::string& screen = "", const std::string& mode = "") {
        // The old front end goes first, so the old game is gone before the profile is cleared and
        // before a second game starts on the same folder. Screen, node and popup pointers taken
        // before a Launch are stale after it.
        m_headless.reset();
        // Nothing of an earlier test's player stays in memory.
        tessel::Config::instance->ParseConfig(
            R"({"profile": {"initialWorldID": "basic-world-01"}})");
        // Runs between parsing the one-entry config and resetting it, so the profile is cleared
        // while initialWorldID is basic-world-01. The config is put back straight afterwards and
        // the one entry does not last into the boot.
        Profile::instance->Reset();
        tessel::Config::instance->Reset();
        // With an empty name the game starts on the splash screen; a name such as "main" opens
        // that screen directly, without the splash and its consent panel.
        tessel::Loader::SetFirstScreen(screen, mode);
        // Has to come before Boot, so that start-up already finds the scripted reminders. The
        // services not named here keep their default values.
        engine::services::Install({.notifications = &m_reminders});
        m_headless = std::make_unique<platform::Headless>(
            platform::HeadlessOptions{TESSEL_RESOURCES_DIR, m_folder.str()});
        tessel::Boot("Start");
        // Stops as soon as a screen has a name, so the test sees that screen at its earliest, for
        // example main still in INITIAL. A test that needs a settled screen has to wait further. A
        // failed assertion here ends Launch but not the test that called it.
        ASSERT_TRUE(m_headless->StepUntil([] {
            return ScreenManager::instance && !ScreenManager::instance->currentScreenName().empty();
        }));
    }
    std::string Screen() const { return ScreenManager::instance->currentScreenName(); }
    // Gives null both when the screen is not built and when it is of another type, since
    // dynamic_cast passes a null pointer through.
    template <class T>
    T* ScreenAs(const std::string& name) const {
        return dynamic_cast<T*>(ScreenManager::instance->GetScreen(name));
    }
    // The screen itself must be built, because its node is read without a check. The name may be
    // absent: callers test the result, or pass it to Click, which fails the test on null.
    engine::Node* Find(const std::string& screen, const char* name) const {
        return tessel::Utils::FindNode(ScreenManager::instance->GetScreen(screen)->GetNode(), name);
    }
    // Corners 0 and 2 are the bottom-left and top-right ones, so half their sum is the middle:
    // (100, 40) and (300, 100) give (200, 70).
    static engine::Vector2 Centre(const engine::Node* node) {
        engine::Vector2 c[4];
        node->GetWorldCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }
    // Goes through the pointer at the node's centre, so a cover lying over the node would take the
    // tap. Tests that want to reach a screen's own handling, whatever lies on top, call its
    // OnClick instead.
    void Click(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        m_headless->Click(Centre(node));
    }
    // Works for any screen whose State has an IDLE value. Main drops clicks while it fades, so
    // tests wait here before pressing anything. False means the screen did not become idle within
    // StepUntil's default limit.
    template <class T>
    bool StepToIdle(T* screen) {
        return m_headless->StepUntil([screen] { return screen->GetState() == T::State::IDLE; });
    }
    // Leaves a saved profile that stands at level index 1 of the first world, with index 0 behind
    // it. Consent is granted so the next start does not stop at the panel. The save is needed
    // because Launch clears the profile in memory, and what lies in the folder is all that carries
    // over.
    static void SolveFirstLevel() {
        auto& world =
            Profile::instance->progress().GetWorld(LevelManager::Mode::BASIC, "basic-world-01");
        world.status = ProfileProgress::Status::UNLOCKED;
        world.level = 1;
        Profile::instance->player().SetConsentGranted(true);
        Profile::instance->Save();
    }

    // One folder for the whole test, which is how a second Launch finds what the first game saved.
    // Being declared first, it is destroyed last, after the game that writes to it.
    profiletest::TempFolder m_folder{"menus"};
    // Declared before m_headless and so destroyed after it: the running game reaches this service
    // through a plain pointer. It also keeps its state across launches within a test.
    platform::ScriptedNotificationService m_reminders;
    std::unique_ptr<platform::Headless> m_headless;
};

// The folder is new, so no consent is stored and the splash has to ask. The test follows the one
// path in which the player's own tap lets start-up go on.
TEST_F(MenuFlow, FirstLaunchAsksForConsentThenOpensTheFirstLevelWithTheStackReset) {
    Launch();
    EXPECT_EQ(Screen(), "splash");
    auto* splash = ScreenAs<tessel::SplashScreen>("splash");
    ASSERT_TRUE(m_headless->StepUntil(
        [&] { return splash->GetState() == tessel::SplashScreen::State::CONSENT_POPUP; }));
    engine::Node* consent = Find("splash", "ConsentContainer");
    ASSERT_TRUE(consent && consent->IsActiveInHierarchy());
    // Thirty more frames without input: if the splash went on by a timer, the screen would have
    // changed by now.
    m_headless->Step(30);
    EXPECT_EQ(Screen(), "splash") << "the panel waits for the player";

    Click(Find("splash", "ButtonAccept"));
    ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "game"; }));
    // The stack holds the game alone. The splash has been replaced and does not lie beneath it, so
    // going back cannot lead to the consent panel again.
    EXPECT_EQ(ScreenManager::instance->GetNavigationStack(), std::vector<std::string>{"game"});
    EXPECT_TRUE(Profile::instance->player().consentGranted());
    // The answer has to reach two places: the profile, which remembers it for later starts, and
    // the reminder service.
    EXPECT_TRUE(m_reminders.consent());
    const auto* levels = LevelManager::instance.get();
    ASSERT_TRUE(levels->world() && levels->level());
    EXPECT_EQ(levels->world()->GetId(), "basic-world-01");
    // Index 0 is unlocked and not completed: the level has been opened but nobody has solved it
    // yet.
    EXPECT_EQ(Profile::instance->progress().GetLevelStatus(LevelManager::Mode::BASIC,
                                                           "basic-world-01", 0),
              ProfileProgress::Status::UNLOCKED);
}

// The consent panel leaves the game's name and tagline behind it whole, on the usual canvas
// and on a tall phone's.
TEST_F(MenuFlow, TheConsentPanelCoversNeitherTheTitleNorTheTagline) {
    // Each pass launches anew on the same folder. No pass accepts the consent, so the panel comes
    // up again in the second one.
    for (const float height : {1920.0f, 2340.0f}) {
        SCOPED_TRACE(testing::Message() << "1080 x " << height);
        Launch();
        // Set after Launch, because each Launch makes a new front end with a canvas of its own,
        // and before the panel is measured, so the layout has frames in which to follow the new
        // height.
        m_headless->GetWorld().SetCanvasSize({1080, height});
        auto* splash = ScreenAs<tessel::SplashScreen>("splash");
        ASSERT_TRUE(m_headless->StepUntil(
            [&] { return splash->GetState() == tessel::SplashScreen::State::CONSENT_POPUP; }));
        const engine::Rect panel = Find("splash", "ConsentPanel")->GetWorldBounds();
        for (const char* name : {"Title", "Tagline"}) {
            const engine::Rect text = Find("splash", name)->GetWorldBounds();
            // Here y grows upwards, so text.y is the lower edge of the text and YMax the upper
            // edge of the panel. The comparison is strict: edges that merely touch fail.
            EXPECT_GT(text.y, panel.YMax())
                << name << " reaches down to " << text.y << ", the panel up to " << panel.YMax();
        }
        EXPECT_GE(panel.y, 0.0f) << "the panel stays on the screen";
    }
}

// Three starts share one folder. The first is there to give a live profile to write the consent
// into, the second must go to the level without asking, and the third, with that level solved,
// must end on main.
TEST_F(MenuFlow, LaterLaunchesSkipConsentAndLandOnTheFirstLevelUntilItIsSolvedThenOnMain) {
    Launch();
    Profile::instance->player().SetConsentGranted(true);
    Profile::instance->Save();

    Launch();
    auto* splash = ScreenAs<tessel::SplashScreen>("splash");
    bool asked = false;
    // The condition notes the consent state each time it is checked, so a panel that came up
    // briefly and went away is still caught. A look at the state after the loop would miss it.
    ASSERT_TRUE(m_headless->StepUntil([&] {
        asked = asked || splash->GetState() == tessel::SplashScreen::State::CONSENT_POPUP;
        return Screen() != "splash";
    }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(Screen(), "game");

    // Moves the saved world on to level 1. That is the difference between the start that led into
    // the game and the next one, which leads to main.
    SolveFirstLevel();
    Launch();
    ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() != "splash"; }));
    EXPECT_EQ(Screen(), "main");
    EXPECT_EQ(ScreenManager::instance->GetNavigationStack(), std::vector<std::string>{"main"});
}

TEST_F(MenuFlow, MainButtonsDoNothingDuringFadesAndLeadThroughWorldsAndLevelsAndBack) {
    Launch("main");
    auto* main = ScreenAs<tessel::MainScreen>("main");
    // Launch returns before the screen has begun to fade, and one step later the fade is running.
    // Pinning both states makes sure the click below really falls inside the fade-in.
    ASSERT_EQ(main->GetState(), tessel::MainScreen::State::INITIAL);
    m_headless->Step();
    ASSERT_EQ(main->GetState(), tessel::MainScreen::State::FADING_IN);
    // Called directly and not through the pointer, so the fader's cover cannot be what stops it.
    // The screen itself has to refuse the click.
    main->OnClick("ButtonBasicMode");
    ASSERT_TRUE(StepToIdle(main));
    // A few frames after the fade, to catch a click that was kept back and acted on late instead
    // of being dropped.
    m_headless->Step(3);
    EXPECT_EQ(Screen(), "main") << "a click during the fade-in is dropped";

    // Two clicks in a row with no step between them. The first one counts, which shows below as
    // ROTATION mode although the basic button was pressed last.
    main->OnClick("ButtonRotationMode");
    main->OnClick("ButtonBasicMode");  // the fade-out has begun: ignored
    ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "worldSelection"; }));
    EXPECT_EQ(LevelManager::instance->GetMode(), LevelManager::Mode::ROTATION);
    auto* worlds = ScreenAs<tessel::WorldSelectionScreen>("worldSelection");
    ASSERT_TRUE(StepToIdle(worlds));
    // Escape goes back one screen, and the world list leaves the stack as it does so: what remains
    // is main alone, not main, worlds, main.
    m_headless->PressKey(engine::Key::ESCAPE);
    ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "main"; }));
    EXPECT_EQ(ScreenManager::instance->GetNavigationStack(), std::vector<std::string>{"main"});
}

// The fade over main ends uncovered, so the player's taps reach the buttons, both on the way in
// from start-up and on the way back from a mode's worlds.
TEST_F(MenuFlow, AfterEveryFadeMainIsUncoveredAndItsButtonsAnswerTaps) {
    Launch();
    // Needs a running game for its profile. The Launch that follows names no screen, so main is
    // reached through the splash and its fades, as it is for a player.
    SolveFirstLevel();
    Launch();
    ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "main"; }));
    auto* main = ScreenAs<tessel::MainScreen>("main");
    for (const auto& [button, mode] :
         {std::pair{"ButtonRotationMode", LevelManager::Mode::ROTATION},
          std::pair{"ButtonBasicMode", LevelManager::Mode::BASIC}}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(StepToIdle(main));
        const tessel::Fader* fader = tessel::Fader::instance;
        ASSERT_NE(fader, nullptr);
        // State and node are checked apart: a fader that calls itself hidden while its node is
        // still active could go on catching taps.
        EXPECT_EQ(fader->GetState(), tessel::Fader::State::HIDDEN);
        EXPECT_FALSE(fader->GetNode()->IsActiveInHierarchy());
        engine::Node* target = Find("main", button);
        ASSERT_NE(target, nullptr);
        // Asks what a tap at the button's centre would hit. It has to be something under the
        // button; with the fader still lying over main, the answer would be a node outside it.
        const engine::Graphic* hit = engine::EventSystem::Current()->Raycast(Centre(target));
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit->GetNode()->IsChildOf(target)) << hit->GetNode()->GetName();

        Click(target);
        ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "worldSelection"; }));
        EXPECT_EQ(LevelManager::instance->GetMode(), mode);
        auto* worlds = ScreenAs<tessel::WorldSelectionScreen>("worldSelection");
        ASSERT_TRUE(StepToIdle(worlds));
        EXPECT_EQ(tessel::Fader::instance->GetState(), tessel::Fader::State::HIDDEN);
        // Leads back to main for the next pass. The first pass therefore tests main after start-up
        // and the second tests it after a return from the worlds.
        Click(Find("worldSelection", "ButtonBack"));
        ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "main"; }));
    }
}

// The profile is fresh, so the second world is still locked and the player has no stars.
TEST_F(MenuFlow, ALockedWorldOpensWorldLockedWithTheMissingStars) {
    Launch("worldSelection", "basic");
    auto* worlds = ScreenAs<tessel::WorldSelectionScreen>("worldSelection");
    ASSERT_TRUE(StepToIdle(worlds));
    ASSERT_GE(worlds->elements().size(), 2u);
    Click(worlds->elements()[1]->GetNode());
    m_headless->Step(2);
    auto* popups = tessel::PopupManager::instance.get();
    ASSERT_EQ(popups->currentPopupName(), "worldLocked");
    const auto* body = tessel::Utils::FindNode(popups->GetCurrentPopup()->GetNode(), "Body")
                           ->GetComponent<engine::Label>();
    // With no stars collected, the number missing is the whole threshold, so the threshold can be
    // looked for in the text as it stands.
    const int threshold = worlds->elements()[1]->world()->GetStarThreshold();
    EXPECT_NE(body->GetText().find("<color=#FAF136FF><size=160%>" + std::to_string(threshold) +
                                   "</size>"),
              std::string::npos)
        << body->GetText();
    EXPECT_EQ(Screen(), "worldSelection");

    popups->Back();
    // More stars than the threshold asks for: 40 - 55 would be -15, and the popup has to say 0.
    // The last check puts the same numbers to the static helper.
    Profile::instance->player().SetStars(55);
    tessel::WorldProperties rich;
    rich.SetStarThreshold(40);
    // Shows the same popup a second time with other properties. The label found above is read
    // again afterwards, so its text must be refreshed at each showing.
    popups->Show("worldLocked", {}, "world", rich);
    EXPECT_NE(body->GetText().find("<size=160%>0</size>"), std::string::npos) << body->GetText();
    EXPECT_EQ(tessel::WorldLockedPopup::MissingStars(40, 55), 0);
}

// The premium worlds have no button of their own: once every classic world is completed, the
// classic world list goes on into them, and an open one is played in premium mode.
TEST_F(MenuFlow, AfterTheLastClassicWorldTheClassicListGoesOnIntoThePremiumWorlds) {
    // Only makes the level manager available, so that the two world lists can be read before any
    // profile is prepared.
    Launch();
    // Both lists are copied, not held by reference, because they are used again after later
    // launches have replaced the game.
    const auto basic = LevelManager::instance->Worlds(LevelManager::Mode::BASIC);
    const auto premium = LevelManager::instance->Worlds(LevelManager::Mode::PREMIUM);
    ASSERT_GE(basic.size(), 2u);
    ASSERT_GE(premium.size(), 1u);
    // Marks the first `worlds` classic worlds as completed, with the level set to the number of
    // levels, which is one past the last index. It saves at the end because the Launch that
    // follows each call clears the profile in memory.
    const auto finish = [&](size_t worlds) {
        for (size_t i = 0; i < worlds; ++i) {
            auto& record =
                Profile::instance->progress().GetWorld(LevelManager::Mode::BASIC, basic[i].GetId());
            record.status = ProfileProgress::Status::COMPLETED;
            record.level = static_cast<int>(basic[i].GetLevels().size());
        }
        Profile::instance->player().SetStars(900);
        Profile::instance->player().SetConsentGranted(true);
        Profile::instance->Save();
    };
    // Lists what the player sees, in order: the world's id and whether its element is in premium
    // mode. Inactive elements and those without a world are left out. The screen is fetched on
    // each call, since a Launch replaces it.
    const auto listed = [&] {
        auto* worlds = ScreenAs<tessel::WorldSelectionScreen>("worldSelection");
        std::vector<std::pair<std::string, bool>> shown;
        for (auto* element : worlds->elements()) {
            if (element->GetNode()->IsActiveSelf() && element->world())
                shown.emplace_back(element->world()->GetId(),
                                   element->mode() == LevelManager::Mode::PREMIUM);
        }
        return shown;
    };

    // One classic world still to finish: the classic worlds alone.
    finish(basic.size() - 1);
    Launch("worldSelection", "basic");
    auto* worlds = ScreenAs<tessel::WorldSelectionScreen>("worldSelection");
    ASSERT_TRUE(StepToIdle(worlds));
    EXPECT_EQ(listed().size(), basic.size());

    // The one difference from the run above is that the last classic world is now completed too;
    // stars and consent are the same, so they cannot be what brings the premium worlds in.
    finish(basic.size());
    Launch("worldSelection", "basic");
    // The pointer from the earlier launch went with its game and has to be fetched again.
    worlds = ScreenAs<tessel::WorldSelectionScreen>("worldSelection");
    ASSERT_TRUE(StepToIdle(worlds));
    const auto shown = listed();
    ASSERT_EQ(shown.size(), basic.size() + premium.size());
    // Premium worlds follow directly on the classic ones. With 10 classic and 3 premium worlds,
    // they would be entries 10 to 12, in their own list's order.
    for (size_t i = 0; i < premium.size(); ++i) {
        EXPECT_EQ(shown[basic.size() + i], std::pair(premium[i].GetId(), true));
        EXPECT_FALSE(shown[i].second);
    }
    // The first premium world is open (by stars) and shows so; a press opens its levels.
    auto* first = worlds->elements()[basic.size()];
    EXPECT_TRUE(tessel::Utils::FindNode(first->GetNode(), "ActiveButton")->IsActiveSelf());
    // Called directly, so the element does not have to be scrolled into view first.
    first->OnClick();
    ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "levelSelection"; }));
    EXPECT_EQ(LevelManager::instance->GetMode(), LevelManager::Mode::PREMIUM);
    ASSERT_NE(LevelManager::instance->world(), nullptr);
    EXPECT_EQ(LevelManager::instance->world()->GetId(), premium.front().GetId());
}

// Coming back to the world list in a session that began elsewhere, the list opens at the world
// played last even on its first showing, when its elements are only just made.
TEST_F(MenuFlow, TheWorldListOpensAtTheWorldPlayedLastOnItsFirstShowing) {
    Launch("main");
    LevelManager* levels = LevelManager::instance;
    const auto& all = levels->Worlds(LevelManager::Mode::BASIC);
    // The list has to be longer than its view, or the last world would be visible without any
    // scrolling and the test would show nothing.
    ASSERT_GE(all.size(), 8u);
    // Sets mode and world as if the last world had just been played. Both must be set before the
    // screen is opened, because the list picks its resting place when it appears.
    levels->SetMode(LevelManager::Mode::BASIC);
    levels->SetWorld(levels->GetWorld(LevelManager::Mode::BASIC, all.back().GetId()));
    ScreenManager::instance->SetScreen("worldSelection", true);
    auto* worlds = ScreenAs<tessel::WorldSelectionScreen>("worldSelection");
    ASSERT_TRUE(StepToIdle(worlds));
    const engine::Rect view = Find("worldSelection", "Viewport")->GetWorldBounds();
    const auto& elements = worlds->elements();
    ASSERT_EQ(elements.size(), all.size());
    const engine::Rect last = elements.back()->GetNode()->GetWorldBounds();
    // Half a unit of slack on both edges allows for rounding in the layout.
    EXPECT_GE(last.y, view.y - 0.5f) << "the last world is cut off at the bottom";
    EXPECT_LE(last.YMax(), view.YMax() + 0.5f);
    // Proves that the list really moved: the first world's centre now lies above the view's upper
    // edge, which cannot be so while the list rests at its top.
    EXPECT_GT(elements.front()->GetNode()->GetWorldBounds().Center().y, view.YMax())
        << "the list still rests at its top";
}

TEST_F(MenuFlow, TheLevelGridMarksTutorialsAndIgnoresLockedLevels) {
    Launch("levelSelection", "basic");
    auto* grid = ScreenAs<tessel::LevelSelectionScreen>("levelSelection");
    ASSERT_TRUE(StepToIdle(grid));
    const auto& elements = grid->elements();
    // The grid holds 100 elements, more than this world has levels. With n levels, elements 0 to n
    // - 1 are shown and element n is switched off.
    ASSERT_EQ(elements.size(), 100u);
    const size_t levels = LevelManager::instance->world()->GetLevels().size();
    EXPECT_TRUE(elements[levels - 1]->GetNode()->IsActiveSelf());
    EXPECT_FALSE(elements[levels]->GetNode()->IsActiveSelf());
    auto find = [&](size_t i, const char* name) {
        return tessel::Utils::FindNode(elements[i]->GetNode(), name);
    };
    // In a fresh profile level 0 is open and is a tutorial, so it carries the tutorial mark and
    // not its number. Level 1 is still locked.
    EXPECT_TRUE(find(0, "TutorialIndicator")->IsActiveInHierarchy());
    EXPECT_FALSE(find(0, "UnlockedText")->IsActiveSelf());
    EXPECT_TRUE(find(1, "LockedContainer")->IsActiveSelf());
    // Labels count from one and have two digits, so index 1 reads "02".
    EXPECT_EQ(find(1, "LockedText")->GetComponent<engine::Label>()->GetText(), "02");

    Click(elements[1]->GetNode());
    // Gives a wrongly accepted tap time to open the game before the screen is checked.
    m_headless->Step(10);
    EXPECT_EQ(Screen(), "levelSelection") << "a locked level does nothing";
    Click(elements[0]->GetNode());
    ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "game"; }));
    // Unlike a start through the splash, entering from the grid keeps the grid beneath the game,
    // so there is a screen to go back to.
    EXPECT_EQ(ScreenManager::instance->GetNavigationStack(),
              (std::vector<std::string>{"levelSelection", "game"}));
}

TEST(LevelSelection, TutorialLevelsAndScrollPositions) {
    using S = tessel::LevelSelectionScreen;
    // Two of the six triples below are tutorials, (0, 1, 0) and (2, 0, 0). The others each change
    // a number and must be refused.
    EXPECT_TRUE(S::IsTutorial(0, 1, 0));
    EXPECT_FALSE(S::IsTutorial(0, 2, 0));
    EXPECT_FALSE(S::IsTutorial(0, 1, 1));
    EXPECT_TRUE(S::IsTutorial(2, 0, 0));
    EXPECT_FALSE(S::IsTutorial(1, 0, 0));
    EXPECT_FALSE(S::IsTutorial(3, 0, 0));
    // Positions run from 1 at the top to 0 at the bottom, and targets near an end rest exactly
    // there. With 4 columns, level 20 is in row 5, and 60 levels make 15 rows. A row takes 188 +
    // 36 = 224 units, so the middle case gives 1 - (1120 - 36) / (3136 - 36), about 0.65.
    EXPECT_EQ(S::ScrollPosition(20, 30, 4, 188, 36), 0.0f);
    EXPECT_EQ(S::ScrollPosition(15, 60, 4, 188, 36), 1.0f);
    // row 5 of 15 rows
    EXPECT_FLOAT_EQ(S::ScrollPosition(20, 60, 4, 188, 36),
                    1.0f - (224.0f * 5 - 36) / (224.0f * 14 - 36));
    using W = tessel::WorldSelectionScreen;
    // The world list has one column, with 230 + 30 = 260 units for each world. World 3 of 8 stays
    // at the top and world 15 of 20 goes to the bottom. World 10 of 20 gives 1 - (2600 - 30) /
    // (5200 - 260 - 30), about 0.48.
    EXPECT_EQ(W::ScrollPosition(3, 8, 230, 30), 1.0f);
    EXPECT_EQ(W::ScrollPosition(15, 20, 230, 30), 0.0f);
    EXPECT_FLOAT_EQ(W::ScrollPosition(10, 20, 230, 30),
                    1.0f - (260.0f * 10 - 30) / (260.0f * 19 - 30));
}

TEST_F(MenuFlow, SettingsSwitchesFlipTheStoredVolumesAndALanguageChangeRelabelsTheScreen) {
    Launch("main");
    auto* main = ScreenAs<tessel::MainScreen>("main");
    ASSERT_TRUE(StepToIdle(main));
    // A value away from both ends, so that the flip shows as a mirror image: 1 - 0.3 = 0.7, and a
    // second press gives 1 - 0.7 = 0.3. A switch that simply muted would give 0.
    Profile::instance->settings().audio().SetMusicVolume(0.3f);
    Click(Find("main", "ButtonSettings"));
    auto* popups = tessel::PopupManager::instance.get();
    ASSERT_TRUE(m_headless->StepUntil([&] {
        return popups->GetCurrentPopup() &&
               popups->GetCurrentPopup()->GetDisplayState() == tessel::Popup::DisplayState::SHOWING;
    }));
    ASSERT_EQ(popups->currentPopupName(), "settings");
    auto* settings = dynamic_cast<tessel::SettingsPopup*>(popups->GetCurrentPopup());
    settings->OnClick("ButtonMusic");
    EXPECT_FLOAT_EQ(Profile::instance->settings().audio().musicVolume(), 0.7f);
    settings->OnClick("ButtonMusic");
    EXPECT_NEAR(Profile::instance->settings().audio().musicVolume(), 0.3f, 1e-6f);
    const bool reminders = Profile::instance->settings().general().notifications();
    settings->OnClick("ButtonNotifications");
    EXPECT_NE(Profile::instance->settings().general().notifications(), reminders);

    // The label is found once, before the language changes, and read again afterwards. Its text
    // has to change in place, on a screen that stays open behind the popup.
    const auto* caption = tessel::Utils::FindNode(Find("main", "ButtonBasicMode"), "Label")
                              ->GetComponent<engine::Label>();
    EXPECT_EQ(caption->GetText(), "Classic");
    settings->OnLanguageChosen("de");
    m_headless->Step();
    EXPECT_EQ(caption->GetText(), "Klassisch");
    EXPECT_EQ(Profile::instance->settings().general().language(), "de");
    settings->OnLanguageChosen("xx");
    EXPECT_EQ(Profile::instance->settings().general().language(), "de")
        << "an unlisted language leaves the choice";

    m_headless->PressKey(engine::Key::ESCAPE);
    m_headless->Step(2);
    EXPECT_FALSE(popups->showing());
}

// A text passed to one showing is that showing's alone: it holds through a language change
// while shown, and a later showing without it reads the template's translation again.
TEST_F(MenuFlow, AGenericPopupsPassedTextsLastOneShowing) {
    Launch("main");
    auto* popups = tessel::PopupManager::instance.get();
    auto* strings = tessel::StringManager::instance.get();
    // The label may sit on the named node or below it, as a button's caption does. The popup is
    // looked up on each call, because it is closed and shown again during the test.
    const auto label = [&](const char* name) {
        engine::Node* node = tessel::Utils::FindNode(popups->GetCurrentPopup()->GetNode(), name);
        return node ? node->GetComponentInChildren<engine::Label>(true) : nullptr;
    };
    const auto text = [&](const char* name) { return label(name)->GetText(); };
    // With nullopt as the parameter the popup gets no texts of its own. The steps that follow let
    // it come up and fill in its labels.
    const auto show = [&](const tessel::Param& param) {
        popups->Show("rewardedVideoPrompt", {}, param, false, false);
        m_headless->Step(12);
    };
    // The plain showing comes first, to record the string ids and the English title against which
    // the later showings are compared.
    show(std::nullopt);
    const std::string titleID =
        label("Title")->GetNode()->GetComponent<tessel::MenuLocalization>()->stringID();
    const std::string bodyID =
        label("Body")->GetNode()->GetComponent<tessel::MenuLocalization>()->stringID();
    ASSERT_FALSE(titleID.empty());
    const std::string title = text("Title");
    // If the id has no translation, value_or supplies "?" and the comparison fails with a readable
    // text.
    EXPECT_EQ(title, strings->GetString(titleID).value_or("?"));
    popups->Close();

    show(tessel::ParamMap{
        {"title", std::string("T")}, {"body", std::string("B")}, {"confirm", std::string("Yes")}});
    EXPECT_EQ(text("Title"), "T");
    EXPECT_EQ(text("ButtonConifrm"), "Yes");
    // Changed while the popup is open, which is when its translated labels are refreshed. The
    // texts passed in must not be overwritten by that.
    strings->LoadLanguage("de");
    m_headless->Step(2);
    EXPECT_EQ(text("Title"), "T") << "a language change keeps the passed text";
    EXPECT_EQ(text("Body"), "B");
    popups->Close();

    // The same popup again without texts. "T" and "B" must be gone, and the title must come from
    // the language loaded meanwhile, which is why it also differs from the English one kept above.
    show(std::nullopt);
    EXPECT_EQ(text("Title"), strings->GetString(titleID).value_or("?"));
    EXPECT_EQ(text("Body"), strings->GetString(bodyID).value_or("?"));
    EXPECT_NE(text("Title"), title) << "in German now";
    EXPECT_NE(text("ButtonConifrm"), "Yes");
    popups->Close();
}

// The first time the settings open, the row of flags already shows the saved language, marked,
// wholly inside the row's view.
TEST_F(MenuFlow, TheLanguageRowShowsTheSavedLanguageTheFirstTimeTheSettingsOpen) {
    for (const char* language : {"en", "it", "ru"}) {
        SCOPED_TRACE(language);
        // The first Launch of each pass gives a live profile to hold the language. The second
        // starts a new game from it, one in which the settings have not been opened yet.
        Launch("main");
        Profile::instance->player().SetConsentGranted(true);
        Profile::instance->settings().general().SetLanguage(language);
        Profile::instance->Save();
        Launch("main");
        tessel::PopupManager::instance->Show("settings");
        // Two frames and no more: the row has to be in its place at once, not after a scroll the
        // player would see.
        m_headless->Step(2);
        engine::Node* popup = tessel::PopupManager::instance->GetCurrentPopup()->GetNode();
        engine::Node* view = tessel::Utils::FindNode(popup, "ScrollView");
        engine::Node* row = tessel::Utils::FindNode(popup, "ElementContainer");
        ASSERT_TRUE(view && row);
        const auto& ids = tessel::StringManager::instance->languageIDs();
        // Flags lie in the row in the order of languageIDs, so the index in one is the child
        // number in the other. A language that is not listed gives ids.size(), which the next
        // check refuses when the row has one child for each language.
        const size_t index = static_cast<size_t>(
            std::find(ids.begin(), ids.end(), std::string(language)) - ids.begin());
        ASSERT_LT(index, row->GetChildCount());
        engine::Node* flag = row->GetChild(index);
        EXPECT_TRUE(tessel::Utils::FindNode(flag, "SelectionIndicator")->IsActiveSelf());
        engine::Vector2 v[4], f[4];
        view->GetWorldCorners(v);
        flag->GetWorldCorners(f);
        // Corner 0 gives the left edge and corner 2 the right one. Both must lie within the view,
        // give or take half a unit, so a flag that is partly cut off fails.
        EXPECT_GE(f[0].x, v[0].x - 0.5f) << "the flag starts inside the view";
        EXPECT_LE(f[2].x, v[2].x + 0.5f) << "the flag ends inside the view";
    }
}

// Turning the wheel over the flags of the settings, in Russian, scrolls the row and nothing else.
TEST_F(MenuFlow, TheWheelOverTheLanguageFlagsOnlyScrollsThem) {
    Launch("main");
    Profile::instance->player().SetConsentGranted(true);
    Profile::instance->settings().general().SetLanguage("ru");
    Profile::instance->Save();
    Launch("main");
    m_headless->Step(30);  // the screen has faded in
    engine::Node* gear = Find("main", "ButtonSettings");
    ASSERT_NE(gear, nullptr);
    engine::Vector2 c[4];
    gear->GetWorldCorners(c);
    m_headless->Click((c[0] + c[2]) * 0.5f);
    ASSERT_TRUE(m_headless->StepUntil(
        [] { return tessel::PopupManager::instance->currentPopupName() == "settings"; }));
    m_headless->Step(10);
    engine::Node* row = tessel::Utils::FindNode(
        tessel::PopupManager::instance->GetCurrentPopup()->GetNode(), "ScrollView");
    ASSERT_NE(row, nullptr);
    row->GetWorldCorners(c);
    // The pointer has to rest over the row first, since the wheel acts on what lies beneath it.
    m_headless->PointerMove((c[0] + c[2]) * 0.5f);
    // One notch for each frame, eight in all, as a quick turn of the wheel would arrive. The sixty
    // frames afterwards leave time for any screen change or second popup set off by it to show.
    for (int notch = 0; notch < 8; ++notch) {
        m_headless->Scroll(1.0f);
        m_headless->Step();
    }
    m_headless->Step(60);
    EXPECT_EQ(Screen(), "main");
    // A popup opened on top would make the stack longer, and a flag picked by mistake would change
    // the stored language; both are checked along with the screen.
    EXPECT_EQ(tessel::PopupManager::instance->GetNavigationStack(),
              std::vector<std::string>{"settings"});
    EXPECT_EQ(Profile::instance->settings().general().language(), "ru");
}

// The workbench is not part of the game: not built in a game's run, and refused to any
// request but the command line's.
TEST_F(MenuFlow, NoWayThroughTheGameOpensTheWorkbench) {
    Launch("main");
    ScreenManager* screens = ScreenManager::instance;
    EXPECT_EQ(screens->GetScreen("workbench"), nullptr) << "not even built";
    // The capture has to exist before the two requests, or it would miss their warnings.
    engine::LogCapture log;
    // Both forms of the request are tried, without and with an extra parameter, so that neither
    // offers a way round the refusal.
    screens->SetScreen("workbench", true);
    screens->SetScreen("workbench", "edit", true);
    m_headless->Step(5);
    EXPECT_EQ(Screen(), "main");
    EXPECT_EQ(screens->GetScreen("workbench"), nullptr);
    EXPECT_EQ(screens->GetNavigationStack(), std::vector<std::string>{"main"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "opens only from the command line"));
    EXPECT_FALSE(tessel::PopupManager::instance->showing());

    // Here the name goes in through the loader as the first screen, not through SetScreen on a
    // running game, and it is accepted.
    Launch("workbench");
    EXPECT_EQ(Screen(), "workbench") << "the command line still opens it";
}

TEST_F(MenuFlow, GenericPopupLayoutsAndKeys) {
    Launch("main");
    auto* popups = tessel::PopupManager::instance.get();
    std::vector<bool> closings;
    // Keeps the canceled flag of each closing in order. The three popups below are closed by
    // Escape, by Return and by a tap on the confirm button, which gives true, false, false at the
    // end.
    const auto note = [&](bool canceled, const tessel::Param&) { closings.push_back(canceled); };
    // There may be no current popup yet, so that is tested before its state is read. Waiting for
    // SHOWING keeps the keys below from arriving while the popup is still coming up.
    const auto settle = [&] {
        return m_headless->StepUntil([&] {
            return popups->GetCurrentPopup() && popups->GetCurrentPopup()->GetDisplayState() ==
                                                    tessel::Popup::DisplayState::SHOWING;
        });
    };
    const auto node = [&](const char* name) {
        return tessel::Utils::FindNode(popups->GetCurrentPopup()->GetNode(), name);
    };
    // A title alone uses a label of its own, TitleNoBody, in place of the usual title and body.
    // With no button texts passed, both buttons are hidden, and Escape is the way out used here.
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

    // Title and body bring back the usual labels. A confirm text without a cancel text shows the
    // one button, which Return then presses although nothing is focused.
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

    // No parameters at all is a different case from parameters with parts left out: nothing is
    // hidden, and the popup keeps the texts and both buttons of its template.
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
    // Read once main is idle, so that whatever start-up does to the hints is not counted as a
    // reward.
    const int hints = Profile::instance->player().hints();
    // Both reminders arrive before the next frame, as if the player had let two pile up. They are
    // handled together: one hint is added, not two, and the list is emptied so that neither is
    // rewarded again later.
    m_reminders.Open();
    m_reminders.Open();
    m_headless->Step(3);
    EXPECT_EQ(Profile::instance->player().hints(), hints + 1);
    EXPECT_TRUE(tessel::NotificationManager::instance->notifications().empty());
}

TEST_F(MenuFlow, LeavingTheGameSchedulesTheReminderAndComingBackCancelsIt) {
    Launch("main");
    // Set explicitly, since the first half of the test depends on reminders being switched on.
    Profile::instance->settings().general().SetNotifications(true);
    // Pausing plays the part of leaving the game, and the two steps let the game react to it.
    m_headless->SetPaused(true);
    m_headless->Step(2);
    ASSERT_TRUE(m_reminders.pending());
    EXPECT_TRUE(m_reminders.pending()->repeatDaily);
    EXPECT_GT(m_reminders.pending()->delaySeconds, 0.0);
    m_headless->SetPaused(false);
    m_headless->Step(2);
    EXPECT_FALSE(m_reminders.pending());

    // Repeats the pause with the setting off. The reminder of the first half has been cancelled by
    // then, so anything pending now would be a new one.
    Profile::instance->settings().general().SetNotifications(false);
    m_headless->SetPaused(true);
    m_headless->Step(2);
    EXPECT_FALSE(m_reminders.pending()) << "switched off, nothing is scheduled";
}

TEST_F(MenuFlow, GoingToTheBackgroundSavesTheProfile) {
    Launch("main");
    // Counting starts after Launch, so saves made during start-up are left out.
    int saves = 0;
    // Only successful saves count. The handler refers to a local variable while the event is
    // static, so it must be unsubscribed before the test returns.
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
    // Set before Launch, so that the game meets the limited device from start-up on, as it would
    // on a real one.
    m_reminders.SetAvailable(false);
    Launch("main");
    // The stored setting is on, so it cannot be the reason why nothing is scheduled below.
    Profile::instance->settings().general().SetNotifications(true);
    auto* main = ScreenAs<tessel::MainScreen>("main");
    ASSERT_TRUE(StepToIdle(main));
    Click(Find("main", "ButtonSettings"));
    auto* popups = tessel::PopupManager::instance.get();
    ASSERT_TRUE(m_headless->StepUntil([&] {
        return popups->GetCurrentPopup() &&
               popups->GetCurrentPopup()->GetDisplayState() == tessel::Popup::DisplayState::SHOWING;
    }));
    engine::Node* popup = popups->GetCurrentPopup()->GetNode();
    for (const char* name :
         {"ButtonNotifications", "NotificationsIconOn", "NotificationsIconOff"}) {
        const engine::Node* node = tessel::Utils::FindNode(popup, name);
        // The nodes must exist and yet be inactive. A renamed node therefore fails here and is not
        // taken for a hidden one.
        ASSERT_TRUE(node) << name;
        EXPECT_FALSE(node->IsActiveInHierarchy()) << name;
    }
    // A switch that has nothing to do with reminders is still shown, so the checks above were not
    // met just because the whole panel was hidden.
    EXPECT_TRUE(tessel::Utils::FindNode(popup, "ButtonMusic")->IsActiveInHierarchy());
    m_headless->SetPaused(true);
    m_headless->Step(2);
    EXPECT_FALSE(m_reminders.pending());
    // An empty history is stronger than nothing pending: it also rules out a reminder that was
    // scheduled and cancelled again.
    EXPECT_TRUE(m_reminders.history().empty());
}

// One row of the table: the delay in hours, the band of hours allowed, the time of day it is now,
// and the expected result. expectDay counts days from today.
struct ReminderCase {
    int delay, minHour, maxHour;
    int hour, minute;
    int expectDay, expectHour, expectMinute, expectSecond;
};

// Traced from the table: 5:00 plus 2 hours is 7:00, before 9, so it moves up to 9:00. 15:00:17
// plus 20 hours is 11:00:17 tomorrow, inside the band, and stays. 22:30 plus 24 hours is 22:30
// tomorrow, past 21, so it becomes 9:00 one day later, which is day 2.
TEST(NotificationDate, FollowsTheBandOfHours) {
    const std::vector<ReminderCase> cases = {
        {2, 9, 21, 5, 0, 0, 9, 0, 0},      // before the band: its start the same day
        {20, 9, 21, 15, 0, 1, 11, 0, 17},  // inside the band: kept to the second
        {24, 9, 21, 22, 30, 2, 9, 0, 0},   // past the band: its start the day after
        {0, 0, 0, 15, 0, 1, 0, 0, 0},      // nothing set: midnight of the next day
    };
    for (const auto& c : cases) {
        // The current time has 17 seconds, so a time that was kept can be told from one set to a
        // full hour. The 10th is far enough from the month's end for days to be compared by plain
        // addition.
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

// What the player sees of each switch: the knob's centre relative to its track and the colour
// the track is drawn in.
struct SwitchLook {
    float knobOffset = 0.0f;  // > 0: right of the track's centre
    engine::Color track;
    // Lets the test notice a track that is put together from several quads.
    int trackQuads = 0;
};
// Reads the draw commands, not the switch's own fields, so the result is what appears on the
// screen. The button's own node draws the track and its child Thumb the knob. With several quads
// for one node the last one counts; with none, its position stays 0.
SwitchLook LookOf(const engine::DrawList& list, const engine::Node* button) {
    SwitchLook look;
    const engine::Node* thumb = button->Find("Thumb");
    float trackX = 0.0f, thumbX = 0.0f;
    for (const auto& c : list.Commands()) {
        if (c.kind != engine::DrawCommand::Kind::QUAD) continue;
        // Corners 0 and 2 are opposite, so this is the quad's middle. A knob at 540 on a track at
        // 500 gives an offset of 40, to the right.
        const float x = (c.corners[0].x + c.corners[2].x) * 0.5f;
        if (c.node == button) {
            ++look.trackQuads;
            look.track = c.color;
            trackX = x;
        } else if (c.node == thumb) {
            thumbX = x;
        }
    }
    look.knobOffset = thumbX - trackX;
    return look;
}

TEST_F(MenuFlow, SettingsSwitchesShowTheirStateAndSlideToTheOtherSide) {
    Launch("main");
    auto* main = ScreenAs<tessel::MainScreen>("main");
    ASSERT_TRUE(StepToIdle(main));
    // Set before the popup opens, so that one frame shows a switch that is on beside one that is
    // off, each the measure for the other.
    Profile::instance->settings().general().SetNotifications(false);
    Click(Find("main", "ButtonSettings"));
    auto* popups = tessel::PopupManager::instance.get();
    ASSERT_TRUE(m_headless->StepUntil([&] {
        return popups->GetCurrentPopup() &&
               popups->GetCurrentPopup()->GetDisplayState() == tessel::Popup::DisplayState::SHOWING;
    }));
    engine::Node* root = popups->GetCurrentPopup()->GetNode();
    engine::Node* music = tessel::Utils::FindNode(root, "ButtonMusic");
    engine::Node* reminders = tessel::Utils::FindNode(root, "ButtonNotifications");
    ASSERT_TRUE(music && reminders);
    auto* musicSwitch = music->GetComponent<tessel::ToggleSwitch>();
    // One more frame, so that the draw list shows the popup as it stands once it is fully open.
    m_headless->Step();
    // At the first start music plays: its knob sits on the right on a track in the "on" colour;
    // the reminders are off, so theirs sits on the left in the "off" colour.
    const SwitchLook on = LookOf(m_headless->DrawList(), music);
    const SwitchLook off = LookOf(m_headless->DrawList(), reminders);
    EXPECT_EQ(on.trackQuads, 1) << "the track is one shape";
    // Thirty units to either side is well clear of the centre, so a knob left in the middle by
    // mistake fails both checks.
    EXPECT_GT(on.knobOffset, 30.0f);
    EXPECT_LT(off.knobOffset, -30.0f);
    EXPECT_EQ(on.track, musicSwitch->m_backgroundColorOn);
    EXPECT_EQ(off.track, reminders->GetComponent<tessel::ToggleSwitch>()->m_backgroundColorOff);

    // Pressed, the knob slides across over the switch's slide time and the track changes colour
    // on the way.
    m_headless->PointerDown(Centre(music));
    // A single frame of half the slide's length is placed by hand, so that the knob is caught on
    // its way.
    m_headless->StepWith(musicSwitch->m_transitionDuration / 2.0f);
    m_headless->PointerUp(Centre(music));
    const SwitchLook half = LookOf(m_headless->DrawList(), music);
    // Under way, the knob must be at least 5 units nearer the centre than at rest, on whichever
    // side it is. If it rests at 40, its distance now must be below 35.
    EXPECT_LT(std::abs(half.knobOffset), on.knobOffset - 5.0f);
    EXPECT_NE(half.track, musicSwitch->m_backgroundColorOn);
    m_headless->Step(10);
    const SwitchLook turned = LookOf(m_headless->DrawList(), music);
    // Once turned off, the music switch must look like the reminder switch that was off from the
    // start, in offset as well as in colour.
    EXPECT_NEAR(turned.knobOffset, off.knobOffset, 0.5f);
    EXPECT_EQ(turned.track, musicSwitch->m_backgroundColorOff);
    // The music played at full volume, and the press mirrors it: 1 - 1 = 0.
    EXPECT_FLOAT_EQ(Profile::instance->settings().audio().musicVolume(), 0.0f);
}

// Tab walks every control the player can reach; each one, while focused, carries the dark and
// the light ring around its rectangle, drawn after the control itself. Returns how many it met.
int ExpectEveryFocusMarked(platform::Headless& game, const std::string& where) {
    auto* events = engine::EventSystem::Current();
    // Taken before the first Tab. Pressing Tab once for each candidate then makes one round of the
    // controls.
    const size_t count = events->FocusCandidates().size();
    EXPECT_GT(count, 0u) << where;
    const auto& mark = engine::EventSystem::GetFocusMark();
    for (size_t i = 0; i < count; ++i) {
        game.PressKey(engine::Key::TAB);
        game.Step(2);
        const engine::Node* focused = events->GetSelected();
        if (!focused) {
            // The function returns a value, so a fatal ASSERT cannot be used in it. It records the
            // failure and returns the number of controls met so far.
            ADD_FAILURE() << where << ": Tab focused nothing";
            return static_cast<int>(i);
        }
        SCOPED_TRACE(where + ": " + focused->GetName());
        engine::Vector2 box[4];
        focused->GetWorldCorners(box);
        // Places in the draw list, where a later command is painted over an earlier one; -1 means
        // none was found.
        int lastOwn = -1, outer = -1, inner = -1;
        const auto& commands = game.DrawList().Commands();
        for (size_t c = 0; c < commands.size(); ++c) {
            const auto& command = commands[c];
            // Keeps the commands of the focused control and of the nodes under it, the rings among
            // them. A command may have no node, so that is tested before its parents are.
            if (command.node != focused && !(command.node && command.node->IsChildOf(focused)))
                continue;
            if (command.picture == mark.outerPicture) {
                outer = static_cast<int>(c);
                // Wholly outside the control's rectangle, in its own colour at full strength.
                EXPECT_LT(command.corners[0].x, box[0].x);
                EXPECT_LT(command.corners[0].y, box[0].y);
                EXPECT_GT(command.corners[2].x, box[2].x);
                EXPECT_GT(command.corners[2].y, box[2].y);
                EXPECT_EQ(command.color, mark.outerColor);
            } else if (command.picture == mark.innerPicture) {
                // Unlike the outer ring, the inner one is checked for colour and order but not for
                // its corners.
                inner = static_cast<int>(c);
                EXPECT_EQ(command.color, mark.innerColor);
            } else {
                lastOwn = static_cast<int>(c);
            }
        }
        // The order required is control, outer ring, inner ring: with the control's own commands
        // at 12 to 14, the rings could be 15 and 16. As outer is at least 0, the second check also
        // proves that an inner ring was drawn.
        EXPECT_GE(outer, 0) << "no outer ring";
        EXPECT_GT(inner, outer) << "the light ring lies on the dark one";
        EXPECT_GT(outer, lastOwn) << "the mark is drawn over the control";
    }
    return static_cast<int>(count);
}

// With a ratio of 9 between the rings, a background that stands at 2 : 1 to one of them stands at
// 4.5 : 1 or more to the other.
TEST(FocusMark, OneOfItsRingsStandsOutOnAnyBackground) {
    // Whatever the colour behind, the two rings' ratios to it multiply to at least the rings'
    // own ratio, so one of them reaches its square root: 3 : 1 for a ratio of 9.
    EXPECT_GE(contrast::Ratio(tessel::FOCUS_RING_OUTER, tessel::FOCUS_RING_INNER), 9.0f);
}

TEST_F(MenuFlow, TheKeyboardFocusIsMarkedOnEveryMenuAndPopupAndReturnAndEscapeStillWork) {
    Launch("main");
    auto* main = ScreenAs<tessel::MainScreen>("main");
    ASSERT_TRUE(StepToIdle(main));
    m_headless->Step();
    const auto& mark = engine::EventSystem::GetFocusMark();
    // Counts outer rings in the frame drawn last. One ring means one marked control, so 0 means
    // that no mark is on the screen at all.
    auto rings = [&] {
        int n = 0;
        for (const auto& c : m_headless->DrawList().Commands())
            n += c.picture == mark.outerPicture;
        return n;
    };
    EXPECT_EQ(rings(), 0) << "no mark before the keyboard is used";
    ExpectEveryFocusMarked(*m_headless, "main");

    // Return on the gear opens the settings; their controls are marked in turn, Escape closes.
    auto* events = engine::EventSystem::Current();
    // Tab goes round the controls, so the gear comes up again wherever the walk above has stopped.
    // The gear must be among them, or this loop would not end.
    while (events->GetSelected() != Find("main", "ButtonSettings")) {
        m_headless->PressKey(engine::Key::TAB);
        m_headless->Step(2);
    }
    m_headless->PressKey(engine::Key::RETURN);
    auto* popups = tessel::PopupManager::instance.get();
    ASSERT_TRUE(m_headless->StepUntil([&] {
        return popups->GetCurrentPopup() &&
               popups->GetCurrentPopup()->GetDisplayState() == tessel::Popup::DisplayState::SHOWING;
    }));
    EXPECT_EQ(popups->currentPopupName(), "settings");
    m_headless->Step();
    EXPECT_EQ(rings(), 0) << "the main screen's mark went with its focus";
    // The minimum of five guards against a popup that offers hardly any controls and would pass
    // the walk with little checked.
    EXPECT_GE(ExpectEveryFocusMarked(*m_headless, "settings"), 5);
    m_headless->PressKey(engine::Key::ESCAPE);
    // Waits until the popup is gone, so that the next Tab moves among main's controls and not the
    // popup's.
    ASSERT_TRUE(m_headless->StepUntil([&] { return !popups->showing(); }));

    // Return on the focused mode button opens its worlds; then the level grid and the game.
    while (events->GetSelected() != Find("main", "ButtonBasicMode")) {
        m_headless->PressKey(engine::Key::TAB);
        m_headless->Step(2);
    }
    m_headless->PressKey(engine::Key::RETURN);
    ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "worldSelection"; }));
    ASSERT_TRUE(StepToIdle(ScreenAs<tessel::WorldSelectionScreen>("worldSelection")));
    ExpectEveryFocusMarked(*m_headless, "worldSelection");
    m_headless->PressKey(engine::Key::ESCAPE);
    ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "main"; }));

    // Started directly on the grid, and below on the game, so these walks do not depend on the way
    // through the menus.
    Launch("levelSelection", "basic");
    ASSERT_TRUE(StepToIdle(ScreenAs<tessel::LevelSelectionScreen>("levelSelection")));
    ExpectEveryFocusMarked(*m_headless, "levelSelection");
    Launch("game", "basic");
    // The game is given a fixed sixty frames to settle before its controls are counted.
    m_headless->Step(60);
    ExpectEveryFocusMarked(*m_headless, "game");
}

// Before any Tab, Return acts on the panel's main button: the consent is accepted, the world-locked
// popup's "play on" and the settings' OK close them. A focused control still takes Return over
// the main button, and Escape still cancels.
TEST_F(MenuFlow, ReturnWithNothingFocusedPressesTheMainButtonOfTheConsentAndOfAPopup) {
    Launch();
    auto* splash = ScreenAs<tessel::SplashScreen>("splash");
    ASSERT_TRUE(m_headless->StepUntil(
        [&] { return splash->GetState() == tessel::SplashScreen::State::CONSENT_POPUP; }));
    m_headless->Step(5);
    // This is the condition the test is about: with a control focused, Return would go to that
    // control instead.
    EXPECT_EQ(engine::EventSystem::Current()->GetSelected(), nullptr);
    m_headless->PressKey(engine::Key::RETURN);
    ASSERT_TRUE(m_headless->StepUntil([&] { return Screen() == "game"; }));
    EXPECT_TRUE(Profile::instance->player().consentGranted());

    Launch("main");
    ASSERT_TRUE(StepToIdle(ScreenAs<tessel::MainScreen>("main")));
    auto* events = engine::EventSystem::Current();
    auto* popups = tessel::PopupManager::instance.get();
    std::vector<bool> closings;
    const auto note = [&](bool canceled, const tessel::Param&) { closings.push_back(canceled); };
    // The same world with a threshold of 40 goes to each popup shown here; the settings are opened
    // with it as well. False means the popup did not finish opening.
    const auto show = [&](const char* name) {
        tessel::WorldProperties world;
        world.SetStarThreshold(40);
        popups->Show(name, note, "world", world);
        return m_headless->StepUntil([&] {
            return popups->GetCurrentPopup() && popups->GetCurrentPopup()->GetDisplayState() ==
                                                    tessel::Popup::DisplayState::SHOWING;
        });
    };
    const auto closed = [&] { return m_headless->StepUntil([&] { return !popups->showing(); }); };
    // The same popup is closed three ways: Return with no focus gives canceled = false, Escape
    // gives true, and Return on the focused cancel button gives true. The third is the telling
    // one, since the main button would have given false.
    ASSERT_TRUE(show("worldLocked"));
    m_headless->PressKey(engine::Key::RETURN);
    ASSERT_TRUE(closed());
    ASSERT_TRUE(show("worldLocked"));
    m_headless->PressKey(engine::Key::ESCAPE);
    ASSERT_TRUE(closed());
    ASSERT_TRUE(show("worldLocked"));
    const engine::Node* cancel =
        tessel::Utils::FindNode(popups->GetCurrentPopup()->GetNode(), "ButtonCancel");
    // Looked up in the popup now open and reached by Tab as a player would. The loop relies on the
    // cancel button being one of the controls Tab visits.
    while (events->GetSelected() != cancel) {
        m_headless->PressKey(engine::Key::TAB);
        m_headless->Step(2);
    }
    m_headless->PressKey(engine::Key::RETURN);
    ASSERT_TRUE(closed());
    EXPECT_EQ(closings, (std::vector<bool>{false, true, true}));

    ASSERT_TRUE(show("settings"));
    // The focus on the cancel button went away with its popup, so the settings again start with
    // nothing focused.
    EXPECT_EQ(events->GetSelected(), nullptr);
    m_headless->PressKey(engine::Key::RETURN);
    EXPECT_TRUE(closed()) << "the settings' OK closes them";
}

// Tab walks the settings' flags one by one in the row's order, each scrolled into view as it
// takes the focus, then goes on to the terms of use; Return on a flag picks its language.
TEST_F(MenuFlow, TabReachesEveryLanguageFlagInOrderAndReturnPicksOne) {
    Launch("main");
    ASSERT_TRUE(StepToIdle(ScreenAs<tessel::MainScreen>("main")));
    auto* popups = tessel::PopupManager::instance.get();
    popups->Show("settings");
    ASSERT_TRUE(m_headless->StepUntil([&] {
        return popups->GetCurrentPopup() &&
               popups->GetCurrentPopup()->GetDisplayState() == tessel::Popup::DisplayState::SHOWING;
    }));
    engine::Node* root = popups->GetCurrentPopup()->GetNode();
    auto* selector = root->GetComponentInChildren<tessel::LanguageSelector>();
    ASSERT_NE(selector, nullptr);
    // The viewport stands still while the flags move inside it, so its rectangle is taken once and
    // each flag is measured against it.
    const engine::Rect view = selector->scrollRect()->GetViewport()->GetWorldBounds();
    auto* events = engine::EventSystem::Current();
    // Null covers two cases, nothing focused and a focused control that is not a flag, so it marks
    // both the start and the end of the walk through the row.
    const auto flagOf = [&]() -> const tessel::LanguageSelectorElement* {
        const engine::Node* node = events->GetSelected();
        return node ? node->GetComponent<tessel::LanguageSelectorElement>() : nullptr;
    };
    const auto tab = [&] {
        m_headless->PressKey(engine::Key::TAB);
        m_headless->Step(2);
    };
    std::vector<std::string> reached;
    // Passes over the controls that come before the row, twenty at most. If no flag is reached,
    // the walk below does not begin and the comparison with the language list fails.
    for (int i = 0; i < 20 && !flagOf(); ++i)
        tab();
    while (const tessel::LanguageSelectorElement* flag = flagOf()) {
        reached.push_back(flag->languageID());
        const engine::Rect box = flag->GetNode()->GetWorldBounds();
        EXPECT_GE(box.x, view.x - 0.5f) << flag->languageID() << " is shown whole";
        EXPECT_LE(box.XMax(), view.XMax() + 0.5f) << flag->languageID() << " is shown whole";
        // Ends the walk if the focus keeps circling within the row and does not leave it.
        if (reached.size() > 30) break;
        tab();
    }
    // Comparing the whole list checks the order and also that no flag is skipped or visited twice.
    EXPECT_EQ(reached, tessel::StringManager::instance->languageIDs());
    ASSERT_NE(events->GetSelected(), nullptr);
    EXPECT_EQ(events->GetSelected()->GetName(), "ButtonTermsAndConditions");

    // Back into the row from below, then Return on the flag before the last.
    ASSERT_GE(reached.size(), 3u);
    // With Shift held, Tab goes backwards: from the terms button the first step lands on the last
    // flag and the second on the one before it, which is index size - 2.
    m_headless->KeyDown(engine::Key::LEFT_SHIFT);
    for (int i = 0; i < 2; ++i)
        tab();
    m_headless->KeyUp(engine::Key::LEFT_SHIFT);
    m_headless->Step();
    ASSERT_NE(flagOf(), nullptr);
    const std::string picked = flagOf()->languageID();
    EXPECT_EQ(picked, reached[reached.size() - 2]);
    // A focused flag takes Return for itself. If the popup's main button had it instead, the
    // language would stay as it was.
    m_headless->PressKey(engine::Key::RETURN);
    m_headless->Step(2);
    // The choice has to show in the row and in the profile alike.
    EXPECT_EQ(selector->languageID(), picked);
    EXPECT_EQ(Profile::instance->settings().general().language(), picked);
}

// The version line of the settings is only read: Tab never stops on it, as it does nothing.
TEST_F(MenuFlow, TabInTheSettingsSkipsTheVersionLine) {
    Launch("main");
    ASSERT_TRUE(StepToIdle(ScreenAs<tessel::MainScreen>("main")));
    auto* popups = tessel::PopupManager::instance.get();
    popups->Show("settings");
    ASSERT_TRUE(m_headless->StepUntil([&] {
        return popups->GetCurrentPopup() &&
               popups->GetCurrentPopup()->GetDisplayState() == tessel::Popup::DisplayState::SHOWING;
    }));
    std::vector<std::string> names;
    // These are the controls that Tab walks, so their names can be read without pressing a key.
    for (const engine::Selectable* control : engine::EventSystem::Current()->FocusCandidates())
        names.push_back(control->GetNode()->GetName());
    // Finding the confirm button shows that the list really belongs to the settings. Without that,
    // the missing version line would prove little.
    EXPECT_TRUE(std::find(names.begin(), names.end(), "ButtonConfirm") != names.end());
    EXPECT_TRUE(std::find(names.begin(), names.end(), "ButtonVersion") == names.end());
}

// The daily-bonus panel ends a margin below its three tiers, about as far as its icon is from its
// top, not with an empty band under the last tier.
TEST_F(MenuFlow, TheDailyBonusPanelEndsCloseUnderItsTiers) {
    Launch("main");
    ASSERT_TRUE(StepToIdle(ScreenAs<tessel::MainScreen>("main")));
    auto* popups = tessel::PopupManager::instance.get();
    popups->Show("dailyBonus");
    ASSERT_TRUE(m_headless->StepUntil([&] {
        return popups->GetCurrentPopup() &&
               popups->GetCurrentPopup()->GetDisplayState() == tessel::Popup::DisplayState::SHOWING;
    }));
    engine::Node* root = popups->GetCurrentPopup()->GetNode();
    engine::Node* panel = tessel::Utils::FindNode(root, "Panel");
    engine::Node* tiers = tessel::Utils::FindNode(root, "ElementContainer");
    engine::Node* icon = tessel::Utils::FindNode(root, "Icon");
    ASSERT_TRUE(panel && tiers && icon);
    engine::Vector2 p[4], t[4], i[4];
    panel->GetWorldCorners(p);
    tiers->GetWorldCorners(t);
    icon->GetWorldCorners(i);
    // Corner 0 is at the bottom and corner 2 at the top, so this is the gap between the lower
    // edges of tiers and panel, and the next one the gap between the upper edges of panel and
    // icon.
    const float below = std::abs(t[0].y - p[0].y);
    const float above = std::abs(p[2].y - i[2].y);
    // The upper gap is the measure, so the rule holds if the panel is resized. With the icon 60
    // units below the top, up to 120 units may lie under the tiers.
    EXPECT_LE(below, 2.0f * above) << "the panel runs on " << below << " units under its tiers";
}

// Titles in Russian are drawn in a face with upright Cyrillic; every other language keeps the
// title face, and choosing another language brings it back.
TEST_F(MenuFlow, RussianTitlesAreSetInAFaceWithPlainCyrillic) {
    Launch("worldSelection", "basic");
    ASSERT_TRUE(StepToIdle(ScreenAs<tessel::WorldSelectionScreen>("worldSelection")));
    // Collects the fonts of the text commands drawn by nodes of that name. Comparing with a set of
    // one name fails on a mixture of faces, and also when no text was drawn.
    auto facesOf = [&](const char* node) {
        std::set<std::string> faces;
        for (const auto* c : m_headless->DrawList().FindByNode(node))
            if (c->kind == engine::DrawCommand::Kind::TEXT) faces.insert(c->font);
        return faces;
    };
    m_headless->Step();
    EXPECT_EQ(facesOf("ModeText"), std::set<std::string>{"Title"});
    // Asserted, so that a language that failed to load is reported as such and not as a wrong
    // face.
    ASSERT_TRUE(tessel::StringManager::instance->LoadLanguage("ru"));
    m_headless->Step(2);
    EXPECT_EQ(facesOf("ModeText"), std::set<std::string>{"TitlePlain"});
    // German after Russian, not a fresh start, so the plain face has to be given up again by a
    // label that was already using it.
    ASSERT_TRUE(tessel::StringManager::instance->LoadLanguage("de"));
    m_headless->Step(2);
    EXPECT_EQ(facesOf("ModeText"), std::set<std::string>{"Title"});
}

}  // namespace
