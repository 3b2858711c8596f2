/*
 * Drives the popup manager through headless frames and checks the order of its popups' hooks, the
 * navigation stack, the closing callbacks and the dimming behind the popups. The popups note their
 * hooks in a journal, which TakeJournal returns and empties, so a test often calls it just to drop
 * earlier entries. Closings reach m_closings through the callbacks that Note makes. A normal Show
 * starts an appearing animation during which Escape is ignored, so tests call FinishAppearing
 * before they close a popup by key. Two tests build their layers themselves, to run without a
 * popup list or with the game's own lists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestFolders.h"
#include "ViewTestSupport.h"
#include "engine/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/tween/Pulse.h"
#include "util/Utils.h"

namespace tessel {
// Reaches the level hooks, which nothing in the game calls yet.
class PopupManagerLevelHooks {
public:
    static void Loading(PopupManager& m) { m.OnLevelLoadingStarted(); }
    static void Unloading(PopupManager& m) { m.OnLevelUnloadingStarted(); }
};
}  // namespace tessel

using tessel::Popup;
using tessel::PopupManager;
using uitest::Strings;
using uitest::TakeJournal;
using DisplayState = tessel::Popup::DisplayState;

namespace {

class Popups : public uitest::ViewFixture {
protected:
    // The screen below, with its button, as the player would see it.
    void ShowHome() {
        m_screens->SetScreen("home");
        m_headless.Step();
        // Drops what showing the screen noted, so the test compares only its own steps.
        TakeJournal();
    }
    // Compares name, cancel flag and parameter text in order; the size check comes first so that
    // one index fits both lists. The closings are not emptied between checks, so a later check
    // must list the earlier ones again.
    bool SameClosings(const std::vector<uitest::Closing>& expected) {
        if (expected.size() != m_closings.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i) {
            const auto& a = expected[i];
            const auto& b = m_closings[i];
            if (a.popup != b.popup || a.canceled != b.canceled || a.param != b.param) return false;
        }
        return true;
    }
};

TEST_F(Popups, StartHiddenInTheirContainer) {
    ASSERT_NE(m_popups, nullptr);
    EXPECT_TRUE(m_popups->initialized());
    EXPECT_EQ(TakeJournal(), (Strings{"home:OnInit", "home:OnHide", "settings:OnInit",
                                      "settings:OnHide", "perLevel:OnInit", "perLevel:OnHide"}))
        << "in list order, each created then hidden";
    uitest::JournalPopup* settings = PopupNamed("settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetNode()->GetParent()->GetName(), "PopupsContainer");
    EXPECT_FALSE(settings->GetNode()->IsActiveSelf());
    EXPECT_EQ(settings->GetDisplayState(), DisplayState::HIDDEN);
    EXPECT_EQ(m_popups->GetPopup("worldLocked"), nullptr) << "made on first show";
    EXPECT_FALSE(m_popups->showing());
    // The dimming is faded by the image's own alpha. The group on the manager's node stays at 1,
    // since its alpha would fade the popups as well.
    EXPECT_EQ(m_popups->GetBackground()->GetAlpha(), 0.0f);
    EXPECT_EQ(m_popups->GetNode()->GetComponent<engine::CanvasGroup>()->GetAlpha(), 1.0f);
}

TEST_F(Popups, OnShowRunsOnceThePopupIsActiveAndItSwellsBriefly) {
    TakeJournal();
    // The trailing key and value become the one-entry map that OnShow receives, noted as
    // {tab=sound;}.
    m_popups->Show("settings", nullptr, "tab", std::string("sound"));
    EXPECT_EQ(TakeJournal(), Strings{"settings:OnShow active {tab=sound;}"});
    EXPECT_EQ(TakeReports(), Strings{"popupShown name=settings"});
    uitest::JournalPopup* settings = PopupNamed("settings");
    EXPECT_EQ(settings->GetDisplayState(), DisplayState::APPEARING);
    // The swell starts from scale 1, so before the first frame the size is still the plain one.
    EXPECT_EQ(settings->GetNode()->GetLocalScale(), (engine::Vector2{1, 1}));
    EXPECT_TRUE(m_popups->showing());
    EXPECT_EQ(m_popups->currentPopupName(), "settings");
    EXPECT_EQ(m_popups->GetCurrentPopup(), settings);

    // Frame by frame the swell is the early blip over a quarter second, and never more than 1 %.
    float largest = 1.0f;
    while (settings->GetDisplayState() == DisplayState::APPEARING) {
        m_headless.Step();
        const float scale = settings->GetNode()->GetLocalScale().x;
        // The state is read again after the step, because the step that ends the animation sets
        // the scale back to exactly 1 and no longer follows the curve.
        if (settings->GetDisplayState() == DisplayState::APPEARING) {
            EXPECT_FLOAT_EQ(scale, tessel::Pulse::Apply(1.0f, 1.01f, settings->GetDisplayTimer(),
                                                        0.25f, tessel::PulseType::BLIP_EARLY));
        }
        largest = std::max(largest, scale);
    }
    // The peak has to come close to 1.01; without this lower bound a popup that never swelled
    // would pass.
    EXPECT_GT(largest, 1.009f);
    EXPECT_LE(largest, 1.01f);
    EXPECT_EQ(settings->GetNode()->GetLocalScale(), (engine::Vector2{1, 1})) << "settled exactly";
    EXPECT_EQ(settings->updates, 0) << "no OnUpdate while appearing";
    // The frame that ended the animation made no OnUpdate call; the first one comes with the next
    // frame.
    m_headless.Step();
    EXPECT_EQ(settings->updates, 1);
}

TEST_F(Popups, EscapeWaitsForTheAppearingAnimation) {
    m_popups->Show("settings", Note("settings"));
    m_headless.Step();
    m_headless.PressKey(engine::Key::ESCAPE);
    // At 30 frames a second the three steps so far take 0.1 s of the quarter second, so the popup
    // is still appearing when the key is handled.
    m_headless.Step(2);
    EXPECT_EQ(m_popups->currentPopupName(), "settings") << "ignored while appearing";
    EXPECT_TRUE(m_closings.empty());

    FinishAppearing();
    m_headless.PressKey(engine::Key::ESCAPE);
    m_headless.Step();
    EXPECT_FALSE(m_popups->showing());
    EXPECT_FALSE(PopupNamed("settings")->GetNode()->IsActiveSelf());
    // Escape counts as a cancel: the flag is true and the callback gets no parameters.
    EXPECT_TRUE(SameClosings({{"settings", true, "none"}})) << "cancelled, without parameters";
}

TEST_F(Popups, AnImmediateShowSkipsTheSwell) {
    m_popups->Show("settings", nullptr, std::nullopt, false, /*immediate=*/true);
    EXPECT_EQ(PopupNamed("settings")->GetDisplayState(), DisplayState::SHOWING);
    EXPECT_EQ(PopupNamed("settings")->updates, 0);
    m_headless.Step();
    EXPECT_EQ(PopupNamed("settings")->updates, 1) << "OnUpdate from the next frame";
    EXPECT_EQ(PopupNamed("settings")->GetNode()->GetLocalScale(), (engine::Vector2{1, 1}));
}

TEST_F(Popups, ThePopupBelowIsHiddenAtOnceAndShownAgainWhenTheTopCloses) {
    // The parameter world=4 is passed so that its absence can be seen when the popup comes back
    // later.
    m_popups->Show("worldLocked", Note("worldLocked"), "world", 4);
    FinishAppearing();
    TakeJournal();
    m_popups->Show("settings", Note("settings"));
    EXPECT_EQ(TakeJournal(), (Strings{"worldLocked:OnHide", "settings:OnShow active none"}));
    EXPECT_FALSE(PopupNamed("worldLocked")->GetNode()->IsActiveSelf());
    // The stack lists the lowest popup first and the one on top last; the covered popup keeps its
    // entry although its node is inactive.
    EXPECT_EQ(m_popups->GetNavigationStack(), (Strings{"worldLocked", "settings"}));

    FinishAppearing();
    ClickOn(PopupNamed("settings")->GetNode(), "Panel/Ok");
    EXPECT_TRUE(SameClosings({{"settings", false, "{choice=ok;}"}}));
    // The closing popup is hidden before the one below is shown, so the two are not active
    // together.
    EXPECT_EQ(TakeJournal(),
              (Strings{"settings:click Ok", "settings:OnHide", "worldLocked:OnShow active none"}))
        << "shown again, without its parameters";
    EXPECT_EQ(m_popups->GetNavigationStack(), Strings{"worldLocked"});
    EXPECT_EQ(PopupNamed("worldLocked")->GetDisplayState(), DisplayState::APPEARING)
        << "with its appearing animation";

    FinishAppearing();
    ClickOn(PopupNamed("worldLocked")->GetNode(), "Panel/Cancel");
    // The settings entry is still there from the first check. The callback given with the first
    // Show stays with the covered popup and is called once, when that popup itself closes.
    EXPECT_TRUE(SameClosings({{"settings", false, "{choice=ok;}"}, {"worldLocked", true, "none"}}))
        << "its first callback still fires";
    EXPECT_FALSE(m_popups->showing());
}

// Each showing answers its own caller: one shown without a callback tells nobody, and the
// showing below it still tells its caller when it closes in turn.
TEST_F(Popups, ThePopupOnTopShownAgainNeedsTwoClosingsAndEachAnswersItsOwnCaller) {
    m_popups->Show("settings", Note("first"));
    m_popups->Show("settings");
    // The stack keeps one entry for each showing, so the same name may stand in it twice. The
    // first Escape leaves one entry and calls nobody; the second empties the stack and calls the
    // caller noted as "first".
    EXPECT_EQ(m_popups->GetNavigationStack(), (Strings{"settings", "settings"}));
    FinishAppearing();
    m_headless.PressKey(engine::Key::ESCAPE);
    m_headless.Step();
    EXPECT_EQ(m_popups->GetNavigationStack(), Strings{"settings"});
    EXPECT_EQ(PopupNamed("settings")->GetDisplayState(), DisplayState::APPEARING)
        << "shown once more";
    EXPECT_TRUE(m_closings.empty()) << "shown without a callback, it calls no earlier one";
    FinishAppearing();
    m_headless.PressKey(engine::Key::ESCAPE);
    m_headless.Step();
    EXPECT_FALSE(m_popups->showing());
    EXPECT_TRUE(SameClosings({{"first", true, "none"}})) << "the first showing answers its caller";
}

TEST_F(Popups, AShowingWithoutACallbackDoesNotCallTheCallerOfAnEarlierShowing) {
    m_popups->Show("settings", Note("first"));
    FinishAppearing();
    m_headless.PressKey(engine::Key::ESCAPE);
    m_headless.Step();
    EXPECT_TRUE(SameClosings({{"first", true, "none"}}));
    // The settings popup outlives its closing and is reused here, so a callback left over from the
    // first showing would fire when this one closes.
    m_popups->Show("settings");
    FinishAppearing();
    m_headless.PressKey(engine::Key::ESCAPE);
    m_headless.Step();
    EXPECT_FALSE(m_popups->showing());
    EXPECT_EQ(m_closings.size(), 1u) << "the first caller is not told twice";
}

TEST_F(Popups, ADestroyOnHidePopupIsMadeAfreshEachTimeButSurvivesBeingCovered) {
    TakeJournal();
    m_popups->Show("transient");
    // A fresh popup goes through OnInit and OnHide before its OnShow, just like those made at
    // start.
    EXPECT_EQ(TakeJournal(),
              (Strings{"transient:OnInit", "transient:OnHide", "transient:OnShow active none"}));
    m_popups->Show("settings");
    EXPECT_NE(m_popups->GetPopup("transient"), nullptr) << "covered, not closed";
    EXPECT_TRUE(m_popups->Back());
    EXPECT_NE(m_popups->GetPopup("transient"), nullptr);
    // Drops what the covering and the return noted, so that only the real closing is compared
    // below.
    TakeJournal();

    EXPECT_TRUE(m_popups->Back());
    EXPECT_EQ(TakeJournal(), Strings{"transient:OnHide"});
    EXPECT_EQ(m_popups->GetPopup("transient"), nullptr) << "destroyed on closing";
    // The manager forgets the popup at once; the frame lets the node itself go before it is
    // searched for by name.
    m_headless.Step();
    EXPECT_EQ(tessel::Utils::FindNode("transient"), nullptr);
    EXPECT_FALSE(m_popups->Back()) << "nothing left to close";

    m_popups->Show("transient");
    EXPECT_EQ(TakeJournal(),
              (Strings{"transient:OnInit", "transient:OnHide", "transient:OnShow active none"}));
}

TEST_F(Popups, CloseHidesEveryPopupAndResetKeepsOnlyTheNewOne) {
    m_popups->Show("worldLocked");
    m_popups->Show("transient");
    // The true asks for a reset: both earlier entries leave the stack, and only the new popup
    // remains on it.
    m_popups->Show("settings", nullptr, true);
    EXPECT_EQ(m_popups->GetNavigationStack(), Strings{"settings"});
    m_popups->Show("transient");
    TakeJournal();
    m_popups->Close();
    // Closing goes from the top down. The settings popup was already hidden when transient covered
    // it and gets OnHide again here, so a popup's OnHide must bear being called twice in a row.
    EXPECT_EQ(TakeJournal(), (Strings{"transient:OnHide", "settings:OnHide"}));
    EXPECT_FALSE(m_popups->showing());
    // Closing everything follows the same rule as closing one popup: the destroy-on-hide popup is
    // gone, the other is kept for the next showing.
    EXPECT_EQ(m_popups->GetPopup("transient"), nullptr);
    EXPECT_NE(m_popups->GetPopup("settings"), nullptr);
}

TEST_F(Popups, TheDimmingBackgroundFadesAndBlocksTouchesOnlyWhileAPopupShows) {
    ShowHome();
    engine::Image* background = m_popups->GetBackground();
    // This click first proves that the button can be reached, so that the silence later on can
    // only come from the popup.
    ClickOn(ScreenNamed("home")->GetNode(), "Go");
    EXPECT_EQ(TakeJournal(), Strings{"home:click Go"}) << "no popup: touches reach the screen";
    EXPECT_TRUE(ScreenNamed("home")->InputEnabled());

    m_popups->Show("settings");
    // The screen below loses its input within Show itself, before any frame has run and while the
    // background is still clear.
    EXPECT_FALSE(ScreenNamed("home")->InputEnabled());
    m_headless.Step();
    const float first = background->GetAlpha();
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, PopupManager::BACKGROUND_ALPHA_MAX);
    float previous = first;
    for (int frame = 0; frame < 6; ++frame) {  // 0.2 s more
        m_headless.Step();
        // Equal values are allowed because the fade may reach its end within these frames and then
        // stay there.
        EXPECT_GE(background->GetAlpha(), previous);
        EXPECT_LE(background->GetAlpha(), PopupManager::BACKGROUND_ALPHA_MAX) << "no overshoot";
        previous = background->GetAlpha();
    }
    EXPECT_NEAR(background->GetAlpha(), 0.75f, 0.01f) << "up in roughly 0.05 s";
    // The dimming must be drawn exactly once; a second copy would darken the screen further.
    const auto dims = m_headless.DrawList().FindByNode("Background");
    ASSERT_EQ(dims.size(), 1u);
    TakeJournal();

    // The click goes to the same place as before, but the background now lies over the button. It
    // also must not close the popup, as the check of showing() tells.
    ClickOn(ScreenNamed("home")->GetNode(), "Go");
    EXPECT_EQ(TakeJournal(), Strings{}) << "the background catches the touch";
    EXPECT_TRUE(m_popups->showing());

    m_popups->Back();
    TakeJournal();
    EXPECT_TRUE(ScreenNamed("home")->InputEnabled());
    m_headless.Step(3);  // 0.1 s
    // The way down is slower than the way up: after 0.1 s some dimming is left, and after 12
    // frames, 0.4 s in all, it is within 0.01 of zero.
    EXPECT_GT(background->GetAlpha(), 0.0f);
    EXPECT_LT(background->GetAlpha(), 0.5f);
    m_headless.Step(9);
    EXPECT_NEAR(background->GetAlpha(), 0.0f, 0.01f);
    // The fade is only known to be near zero here, so passing touches on must not depend on an
    // alpha of exactly 0.
    ClickOn(ScreenNamed("home")->GetNode(), "Go");
    EXPECT_EQ(TakeJournal(), Strings{"home:click Go"}) << "touches go through again";
}

TEST_F(Popups, ButtonsReportAndRaiseTheirEvent) {
    // Both events write into one list, so their order can be compared: the popup is hidden first,
    // and only then is the button event raised.
    Strings seen;
    const auto clicked =
        Popup::OnPopupButtonClicked.Subscribe([&](Popup* p, const std::string& name) {
            seen.push_back(p->GetNode()->GetName() + " " + name);
        });
    const auto hidden = Popup::OnPopupHidden.Subscribe(
        [&](Popup* p) { seen.push_back("hidden " + p->GetNode()->GetName()); });
    m_popups->Show("settings");
    FinishAppearing();
    // Drops the popupShown report, so that only the button's report is left to compare.
    TakeReports();
    ClickOn(PopupNamed("settings")->GetNode(), "Panel/Cancel");
    // The events are static and outlive the test, while the handlers hold a reference to the local
    // list. Left subscribed, they would write to a dead list in a later test.
    Popup::OnPopupButtonClicked.Unsubscribe(clicked);
    Popup::OnPopupHidden.Unsubscribe(hidden);
    EXPECT_EQ(TakeReports(), Strings{"buttonClicked popup=settings button=Cancel"});
    EXPECT_EQ(seen, (Strings{"hidden settings", "settings Cancel"}));
}

TEST_F(Popups, UnknownAndBrokenPopupsAreIgnoredWithAMessage) {
    m_popups->Show("settings");
    // Clears the log so that the message looked for at the end can only come from the loop below.
    m_log.Clear();
    // Three ways to fail: an empty name, a name the list lacks, and a popup whose template cannot
    // be loaded. Each must fail before the stack or the popup on top is touched.
    for (const char* name : {"", "nope", "broken"}) {
        m_popups->Show(name);
        EXPECT_EQ(m_popups->GetNavigationStack(), Strings{"settings"}) << name;
    }
    EXPECT_TRUE(PopupNamed("settings")->GetNode()->IsActiveSelf()) << "the popup on top stays";
    EXPECT_TRUE(m_log.Contains(engine::LogLevel::ERROR, "Prefabs/Popups/Missing"));
}

// Without a popup list the manager stays uninitialised: no popups, no dimming.
TEST(PopupsWithoutAList, StayUninitialisedAndShowNothing) {
    engine::LogCapture log;
    platform::Headless headless(
        {TESSEL_TEST_DATA_DIR "/engine", test_support::FreshDataDir("ui-tests")});
    // The layer is built by hand with the background and container nodes, so the list is what the
    // manager lacks.
    engine::Node* layer = engine::Node::Create("Popups");
    auto* manager = layer->AddComponent<PopupManager>();
    auto* background = engine::Node::Create("Background", layer)->AddComponent<engine::Image>();
    // 0.3 is neither the clear value 0 nor the full 0.75, so a fade in either direction would
    // show.
    background->SetAlpha(0.3f);
    engine::Node::Create("PopupsContainer", layer);
    manager->Init();
    EXPECT_FALSE(manager->initialized());
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "JSON/UI/Popups.json"));
    manager->Show("settings");
    EXPECT_FALSE(manager->showing());
    headless.Step(5);
    EXPECT_EQ(background->GetAlpha(), 0.3f) << "the background is left alone";
}

TEST_F(Popups, LevelHooksCreateAndDestroyThePopupsTiedToLevels) {
    EXPECT_NE(m_popups->GetPopup("perLevel"), nullptr) << "made at start";
    EXPECT_EQ(m_popups->GetPopup("levelBound"), nullptr);
    // The two kinds are opposites: perLevel exists outside levels and levelBound during them.
    // Loading swaps the first for the second, and unloading swaps them back.
    tessel::PopupManagerLevelHooks::Loading(*m_popups);
    EXPECT_EQ(m_popups->GetPopup("perLevel"), nullptr);
    EXPECT_NE(m_popups->GetPopup("levelBound"), nullptr);
    EXPECT_NE(m_popups->GetPopup("settings"), nullptr) << "not tied to levels";
    tessel::PopupManagerLevelHooks::Unloading(*m_popups);
    EXPECT_NE(m_popups->GetPopup("perLevel"), nullptr);
    EXPECT_EQ(m_popups->GetPopup("levelBound"), nullptr);
}

// The layers the game ships, over the game's own (still empty) lists.
TEST(ShippedLayers, InitialiseCleanlyWithTheGamesLists) {
    // The capture is made before the platform starts, so the counts at the end cover start-up, the
    // building of the layers and both Init calls.
    engine::LogCapture log;
    platform::Headless headless({TESSEL_RESOURCES_DIR, test_support::FreshDataDir("ui-tests")});
    // The game's components are registered before the templates that carry them are built.
    tessel::RegisterGameComponents();
    engine::Node* screenLayer = engine::Templates::Instantiate("Prefabs/UI/ScreenLayer");
    engine::Node* popupLayer = engine::Templates::Instantiate("Prefabs/UI/PopupLayer");
    ASSERT_NE(screenLayer, nullptr);
    ASSERT_NE(popupLayer, nullptr);
    // Building the layers is what sets the two instances; the test does not create a manager
    // itself.
    auto* screens = tessel::ScreenManager::instance.get();
    auto* popups = PopupManager::instance.get();
    ASSERT_NE(screens, nullptr);
    ASSERT_NE(popups, nullptr);
    // The screens have the lower priority number, and the Init calls below keep that order,
    // screens before popups.
    EXPECT_LT(screens->initializationPriority(), popups->initializationPriority());
    screens->Init();
    popups->Init();
    headless.Step();
    EXPECT_TRUE(screens->initialized());
    EXPECT_TRUE(popups->initialized());
    ASSERT_NE(popups->GetBackground(), nullptr);
    // With no popup showing, the background covers the whole 1080 by 1920 canvas but must not
    // catch touches, or the screens could not be used.
    EXPECT_FALSE(popups->GetBackground()->IsRaycastTarget());
    EXPECT_EQ(popups->GetBackground()->GetNode()->GetSize(), (engine::Vector2{1080, 1920}));
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::ERROR), 0u);
}

}  // namespace
