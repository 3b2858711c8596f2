/*
 * Drives a ScreenManager inside a booted headless front end and checks how it moves screens
 * through their hooks and its navigation stack. The fixture has initialised both managers before a
 * test body runs, so tests that compare hooks first empty the journal, then act, then compare the
 * whole list: an extra or reordered hook fails as surely as a missing one. The mode-word test
 * needs no engine at all, and the last test builds its own engine over another data folder to meet
 * a manager that finds no screen list.
 */
#include <gtest/gtest.h>

#include "TestFolders.h"
#include "ViewTestSupport.h"
#include "engine/World.h"
#include "ui/framework/ViewModes.h"
#include "util/Utils.h"

using tessel::MenuScreen;
using tessel::ScreenManager;
using uitest::Strings;
using uitest::TakeJournal;

namespace {

// Adds nothing to the fixture; it only gives these tests their suite name.
class Screens : public uitest::ViewFixture {};

TEST_F(Screens, StartHiddenAndOnlyThoseMadeAtStartExist) {
    ASSERT_NE(m_screens, nullptr);
    EXPECT_TRUE(m_screens->initialized());
    // The names come from the list, not from what could be built: "broken" and "bare" are included
    // although neither can be shown.
    EXPECT_EQ(m_screens->GetScreenNames(), (Strings{"home", "detail", "sticky", "broken", "bare"}));
    // A view that has just been made gets OnInit and then OnHide at once, without having been
    // shown. "detail" and "sticky" leave no entry because nothing has made them yet.
    EXPECT_EQ(TakeJournal(), (Strings{"home:OnInit", "home:OnHide", "settings:OnInit",
                                      "settings:OnHide", "perLevel:OnInit", "perLevel:OnHide"}))
        << "the screens, then the popups";
    ASSERT_NE(ScreenNamed("home"), nullptr);
    EXPECT_FALSE(ScreenNamed("home")->GetNode()->IsActiveSelf());
    EXPECT_EQ(ScreenNamed("home")->GetNode()->GetParent(), m_screens->GetNode());
    EXPECT_EQ(ScreenNamed("home")->GetNode()->GetSize(), (engine::Vector2{1080, 1920}))
        << "stretched over the layer";
    // Asking for a screen does not make it; a listed but unmade screen answers null, just like an
    // unknown name.
    EXPECT_EQ(ScreenNamed("detail"), nullptr) << "made on first show";
    EXPECT_EQ(m_screens->GetScreen("bare"), nullptr) << "its template has no screen";
    EXPECT_EQ(m_screens->GetScreen("nope"), nullptr);
    EXPECT_EQ(tessel::Utils::FindNode("bare"), nullptr) << "nothing left lying in the scene";
    EXPECT_TRUE(m_log.Contains(engine::LogLevel::WARNING, "Prefabs/Screens/Bare"));
    EXPECT_EQ(m_screens->currentScreenName(), "");
    EXPECT_EQ(m_screens->GetCurrentScreen(), nullptr);
}

TEST_F(Screens, ShowingRunsOnShowBeforeTheScreenIsActive) {
    TakeJournal();
    // The key and value form wraps the pair in a parameter map, which Describe prints as
    // {level=7;}.
    m_screens->SetScreen("home", "level", 7);
    // "inactive" is read from the node inside OnShow, so a screen can fill itself in before it
    // becomes visible. Activating first would turn the word into "active".
    EXPECT_EQ(TakeJournal(), (Strings{"home:OnShow inactive {level=7;}"}));
    EXPECT_TRUE(ScreenNamed("home")->GetNode()->IsActiveSelf());
    EXPECT_EQ(m_screens->GetCurrentScreen(), ScreenNamed("home"));
    EXPECT_EQ(m_screens->currentScreenName(), "home");
    EXPECT_FALSE(m_screens->canNavigateBack());
    // Reports gather from the fixture's constructor onwards, so this also shows that hiding the
    // views at start-up reported nothing.
    EXPECT_EQ(TakeReports(), (Strings{"screenShown name=home"}));

    // Nowhere to go back to: nothing changes.
    EXPECT_FALSE(m_screens->Back());
    EXPECT_EQ(TakeJournal(), Strings{});
    EXPECT_EQ(m_screens->GetNavigationStack(), Strings{"home"});

    // The draw list is looked at after a frame has run with the screen active.
    m_headless.Step();
    EXPECT_FALSE(m_headless.DrawList().FindByNode("Go").empty()) << "the screen is on screen";
}

TEST_F(Screens, BackHidesDestroysOnHideAndShowsThePreviousScreenWithoutParameters) {
    m_screens->SetScreen("home");
    TakeJournal();
    m_screens->SetScreen("detail", tessel::ParamMap{{"world", 3}});
    // The new screen is made, initialised and hidden before the current one is touched. Only then
    // is "home" hidden, and "detail" is shown last.
    EXPECT_EQ(TakeJournal(), (Strings{"detail:OnInit", "detail:OnHide", "home:OnHide",
                                      "detail:OnShow inactive {world=3;}"}));
    EXPECT_EQ(m_screens->GetNavigationStack(), (Strings{"home", "detail"}));
    EXPECT_TRUE(m_screens->canNavigateBack());
    EXPECT_FALSE(ScreenNamed("home")->GetNode()->IsActiveSelf());

    EXPECT_TRUE(m_screens->Back());
    // The map {world=3;} belonged to "detail" and is not handed on to "home", which is shown with
    // no parameter.
    EXPECT_EQ(TakeJournal(), (Strings{"detail:OnHide", "home:OnShow inactive none"}));
    EXPECT_EQ(m_screens->GetNavigationStack(), Strings{"home"});
    // The manager forgets the screen at once, whereas the search for its node below waits until a
    // frame has passed.
    EXPECT_EQ(m_screens->GetScreen("detail"), nullptr) << "destroyed on hiding";
    m_headless.Step();
    EXPECT_EQ(tessel::Utils::FindNode("detail"), nullptr);

    // Made afresh the next time.
    m_screens->SetScreen("detail");
    EXPECT_EQ(TakeJournal(), (Strings{"detail:OnInit", "detail:OnHide", "home:OnHide",
                                      "detail:OnShow inactive none"}));
}

// The counterpart of the test above: "detail" is destroyed when Back leaves it, but not when
// another screen covers it. It is still on the stack, and Back has to find it there.
TEST_F(Screens, ACoveredScreenIsHiddenButNeverDestroyed) {
    m_screens->SetScreen("detail");
    m_screens->SetScreen("home");
    EXPECT_NE(ScreenNamed("detail"), nullptr)
        << "covered, not closed, whatever its destruction mode";
    EXPECT_FALSE(ScreenNamed("detail")->GetNode()->IsActiveSelf());
    EXPECT_TRUE(m_screens->Back());
    EXPECT_EQ(m_screens->currentScreenName(), "detail");
    EXPECT_TRUE(ScreenNamed("detail")->GetNode()->IsActiveSelf());
}

TEST_F(Screens, TheScreenOnTopShownAgainIsPushedTwice) {
    m_screens->SetScreen("home");
    TakeJournal();
    m_screens->SetScreen("home");
    // The hide has to come before the show. Both act on the same node, so the other order would
    // leave the screen on top inactive.
    EXPECT_EQ(TakeJournal(), (Strings{"home:OnHide", "home:OnShow inactive none"}));
    // Duplicates are kept as separate entries, so one Back removes one of them and shows the same
    // screen again.
    EXPECT_EQ(m_screens->GetNavigationStack(), (Strings{"home", "home"}));
    EXPECT_TRUE(m_screens->Back());
    EXPECT_EQ(TakeJournal(), (Strings{"home:OnHide", "home:OnShow inactive none"}));
    EXPECT_TRUE(ScreenNamed("home")->GetNode()->IsActiveSelf());
    EXPECT_EQ(m_screens->GetNavigationStack(), Strings{"home"});
}

// Back answers true although the stack has not changed: true means the request was dealt with, not
// that a screen was left. With a single ordinary screen on the stack it answers false instead.
TEST_F(Screens, AScreenThatKeepsBackForItselfStaysAsItIs) {
    m_screens->SetScreen("home");
    m_screens->SetScreen("sticky");
    TakeJournal();
    EXPECT_TRUE(m_screens->Back()) << "handled, by the screen";
    EXPECT_EQ(TakeJournal(), Strings{});
    EXPECT_EQ(m_screens->GetNavigationStack(), (Strings{"home", "sticky"}));
    EXPECT_TRUE(ScreenNamed("sticky")->GetNode()->IsActiveSelf());
}

TEST_F(Screens, ResettingTheNavigationLeavesOnlyTheNewScreen) {
    m_screens->SetScreen("home");
    m_screens->SetScreen("sticky");
    TakeJournal();
    // Here the second argument is the reset flag, not a parameter, so OnShow is told "none".
    m_screens->SetScreen("detail", true);
    EXPECT_EQ(TakeJournal(), (Strings{"detail:OnInit", "detail:OnHide", "sticky:OnHide",
                                      "detail:OnShow inactive none"}))
        << "made first; then only the covered screen is hidden, the others were already";
    EXPECT_EQ(m_screens->GetNavigationStack(), Strings{"detail"});
    EXPECT_FALSE(m_screens->canNavigateBack());
}

TEST_F(Screens, CloseHidesTheWholeStack) {
    m_screens->SetScreen("home");
    m_screens->SetScreen("detail");
    TakeJournal();
    m_screens->Close();
    // Runs from the top of the stack down, and "home" gets OnHide a second time although "detail"
    // had already covered it. A reset skips such screens, Close does not, so an OnHide must cope
    // with a screen that is already hidden.
    EXPECT_EQ(TakeJournal(), (Strings{"detail:OnHide", "home:OnHide"}));
    EXPECT_TRUE(m_screens->GetNavigationStack().empty());
    // Closing counts as leaving, so "detail" is destroyed as it is by Back, while "home" survives
    // for the next show.
    EXPECT_EQ(m_screens->GetScreen("detail"), nullptr);
    EXPECT_NE(m_screens->GetScreen("home"), nullptr);
}

TEST_F(Screens, UnknownEmptyAndBrokenScreensAreIgnored) {
    m_screens->SetScreen("home");
    TakeJournal();
    // Start-up has already logged a warning about the bare template; clearing the log lets the
    // checks below count only what these four calls cause.
    m_log.Clear();
    // Two names that are not in the list, then two that are listed but yield no screen. The stack
    // is compared after each call, so a failure names its culprit.
    for (const char* name : {"", "nope", "broken", "bare"}) {
        m_screens->SetScreen(name);
        EXPECT_EQ(m_screens->GetNavigationStack(), Strings{"home"}) << name;
    }
    EXPECT_EQ(TakeJournal(), Strings{}) << "the current screen stays shown";
    EXPECT_TRUE(m_log.Contains(engine::LogLevel::WARNING, "Prefabs/Screens/Missing"));
    EXPECT_EQ(m_log.Count(engine::LogLevel::ERROR), 1u) << "the engine's own missing-template note";
}

TEST_F(Screens, ButtonsAreBoundByNameAndReported) {
    m_screens->SetScreen("home");
    m_headless.Step();
    TakeJournal();
    // Showing "home" made a screenShown report, which would otherwise stand before the button's.
    TakeReports();
    ClickOn(ScreenNamed("home")->GetNode(), "Go");
    EXPECT_EQ(TakeJournal(), Strings{"home:click Go"});
    EXPECT_EQ(TakeReports(), Strings{"buttonClicked screen=home button=Go"});

    // Inactive buttons are bound too, and a second Init does not bind them twice.
    std::vector<std::string> clicked;
    // The event is static and outlives the test, while the handler holds a reference to the local
    // vector; it has to be unsubscribed before the vector goes.
    const auto token = MenuScreen::OnScreenButtonClicked.Subscribe(
        [&](MenuScreen*, const std::string& name) { clicked.push_back(name); });
    // Had this bound the buttons again, one click would be noted twice in both the journal and the
    // vector.
    ScreenNamed("home")->Init();
    // An inactive button cannot be clicked, so it is switched on here, after both calls to Init.
    // The click then proves it was bound while still inactive.
    ScreenNamed("home")->GetNode()->Find("Later")->SetActive(true);
    m_headless.Step();
    TakeJournal();
    ClickOn(ScreenNamed("home")->GetNode(), "Later");
    MenuScreen::OnScreenButtonClicked.Unsubscribe(token);
    EXPECT_EQ(TakeJournal(), Strings{"home:click Later"});
    EXPECT_EQ(clicked, Strings{"Later"});
}

TEST_F(Screens, ShownAndHiddenEventsNameTheScreen) {
    Strings seen;
    // Both handlers refer to the local list and sit on static events, so they are removed before
    // the comparison. Subscribing after start-up keeps the hiding of "home" at that time out of
    // the list.
    const auto shown = MenuScreen::OnScreenShown.Subscribe(
        [&](MenuScreen* s) { seen.push_back("shown " + s->GetNode()->GetName()); });
    const auto hidden = MenuScreen::OnScreenHidden.Subscribe(
        [&](MenuScreen* s) { seen.push_back("hidden " + s->GetNode()->GetName()); });
    m_screens->SetScreen("home");
    m_screens->SetScreen("detail");
    MenuScreen::OnScreenShown.Unsubscribe(shown);
    MenuScreen::OnScreenHidden.Unsubscribe(hidden);
    // "hidden detail" comes before its first "shown" because making a screen hides it, and that
    // raises the event too.
    EXPECT_EQ(seen, (Strings{"shown home", "hidden detail", "hidden home", "shown detail"}));
}

// Each word goes through both parsers. A word that means nothing to a parser gives its default:
// ON_INIT for creation, ON_QUIT for destruction. So "show" still destroys on quit, "hide" still
// creates on init, and "level started" counts for both.
TEST(ScreenModes, WordsMatchWhateverTheirSpelling) {
    using C = MenuScreen::CreationMode;
    using D = MenuScreen::DestructionMode;
    const struct {
        const char* word;
        C create;
        D destroy;
    } cases[] = {
        {"ON_INIT", C::ON_INIT, D::ON_QUIT},
        {"On-Init", C::ON_INIT, D::ON_QUIT},
        {" init ", C::ON_INIT, D::ON_QUIT},
        {"initOrUnload", C::ON_INIT_OR_LEVEL_UNLOADED, D::ON_QUIT},
        {"ON_INIT_OR_LEVEL_UNLOADED", C::ON_INIT_OR_LEVEL_UNLOADED, D::ON_QUIT},
        {"level started", C::ON_LEVEL_LOADED, D::ON_LEVEL_LOADED},
        {"onLevelLoaded", C::ON_LEVEL_LOADED, D::ON_LEVEL_LOADED},
        {"level_ended", C::ON_LEVEL_UNLOADED, D::ON_LEVEL_UNLOADED},
        {"OnLevelUnloaded", C::ON_LEVEL_UNLOADED, D::ON_LEVEL_UNLOADED},
        {"show", C::ON_SHOW, D::ON_QUIT},
        {"hide", C::ON_INIT, D::ON_HIDE},
        {"ON_HIDE", C::ON_INIT, D::ON_HIDE},
        {"on'hide", C::ON_INIT, D::ON_HIDE},
        {"never", C::ON_INIT, D::ON_QUIT},
        {"quit", C::ON_INIT, D::ON_QUIT},
        {"sometimes", C::ON_INIT, D::ON_QUIT},
        {"", C::ON_INIT, D::ON_QUIT},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuScreen::ParseCreationMode(c.word), c.create) << c.word;
        EXPECT_EQ(MenuScreen::ParseDestructionMode(c.word), c.destroy) << c.word;
        // Popups must read the same words the same way. Comparing the numbers also ties the two
        // classes' enums together: reordering the values of one alone fails here.
        EXPECT_EQ(static_cast<int>(tessel::Popup::ParseCreationMode(c.word)),
                  static_cast<int>(c.create))
            << c.word;
        EXPECT_EQ(static_cast<int>(tessel::Popup::ParseDestructionMode(c.word)),
                  static_cast<int>(c.destroy))
            << c.word;
    }
}

// Without a screen list the manager is still initialised, with nothing to show.
TEST(ScreensWithoutAList, InitialiseEmptyAndIgnoreEveryScreen) {
    // Declared before the engine, so it is already listening while the engine starts and is
    // destroyed after it.
    engine::LogCapture log;
    // The data folder is "/engine" rather than the fixture's "/ui"; the manager finds no
    // Screens.json there.
    platform::Headless headless(
        {TESSEL_TEST_DATA_DIR "/engine", test_support::FreshDataDir("ui-tests")});
    // The instance is set as soon as the component is added, before Init is called.
    auto* manager = engine::Node::Create("Screens")->AddComponent<ScreenManager>();
    EXPECT_EQ(ScreenManager::instance, manager);
    // Made only to see whether a later manager takes over the instance.
    auto* second = engine::Node::Create("Again")->AddComponent<ScreenManager>();
    EXPECT_EQ(ScreenManager::instance, manager) << "the first one stays the one";
    manager->Init();
    EXPECT_TRUE(manager->initialized());
    EXPECT_TRUE(manager->GetScreenNames().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "JSON/UI/Screens.json"));
    manager->SetScreen("home");
    EXPECT_EQ(manager->currentScreenName(), "");
    (void)second;
}

}  // namespace
