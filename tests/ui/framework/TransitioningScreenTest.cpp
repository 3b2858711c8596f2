/*
 * Steps a TransitioningScreen through its enter and exit animations on a headless clock and
 * compares the exact poses it asks for. PosedScreen stands in for a real view by recording each
 * progress value instead of moving anything. Frames last 0.125 s, so the lengths of 0.5 s and 0.25
 * s divide into fractions a float holds exactly and the lists can be compared without a tolerance.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TestFolders.h"
#include "engine/Node.h"
#include "platform/headless/Headless.h"
#include "ui/framework/TransitioningScreen.h"

using engine::Node;
using TransitionState = tessel::TransitioningScreen::TransitionState;

namespace {

// Notes every progress it is posed at.
class PosedScreen : public tessel::TransitioningScreen {
public:
    std::vector<float> poses;
    // Empties the list as it returns it, so each check sees only the poses since the last one.
    std::vector<float> Take() { return std::exchange(poses, {}); }
    using TransitioningScreen::SetTransitionState;

protected:
    void AnimateTransition(float progress) override { poses.push_back(progress); }
    void OnInit() override {}
    void OnShow(const tessel::Param&) override {}
    void OnHide() override {}
    void OnButtonClicked(const std::string&) override {}
};

using Poses = std::vector<float>;

class Transitions : public ::testing::Test {
protected:
    // Has to stay above m_screen: members are initialised in this order, and the screen's node is
    // created in the engine started here.
    platform::Headless m_headless{
        {TESSEL_TEST_DATA_DIR "/ui", test_support::FreshDataDir("ui-tests"), 0.125f}};
    PosedScreen* m_screen = Node::Create("Screen")->AddComponent<PosedScreen>();
    int m_finished = 0;
};

TEST_F(Transitions, EnteringRisesToOneThenShowsAndCallsBackOnce) {
    m_screen->AnimateEnterTransition([this] { ++m_finished; }, 0.5f);
    // The start pose is set within the call, before any frame has passed.
    EXPECT_EQ(m_screen->Take(), Poses{0.0f});
    EXPECT_TRUE(m_screen->transitioning());
    m_headless.Step(3);
    // Each frame adds 0.125 / 0.5 = 0.25. The callback has to wait for the fourth frame.
    EXPECT_EQ(m_screen->Take(), (Poses{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(m_finished, 0);
    m_headless.Step();
    EXPECT_EQ(m_screen->Take(), (Poses{1.0f, 1.0f})) << "the last step, then the shown pose";
    EXPECT_EQ(m_screen->GetTransitionState(), TransitionState::SHOWING);
    EXPECT_FALSE(m_screen->transitioning());
    EXPECT_EQ(m_finished, 1);
    // Further frames neither pose the screen nor call back again.
    m_headless.Step(3);
    EXPECT_EQ(m_screen->Take(), Poses{});
    EXPECT_EQ(m_finished, 1);
}

TEST_F(Transitions, ExitingFallsToZeroAndRemembersWhereItLeads) {
    m_screen->AnimateExitTransition(
        "main", std::string("basic"), [this] { ++m_finished; }, 0.25f);
    // An exit starts from the full pose even if the screen was never entered, as here.
    EXPECT_EQ(m_screen->Take(), Poses{1.0f});
    EXPECT_EQ(m_screen->GetSelectedScreenID(), "main");
    EXPECT_EQ(m_screen->GetSelectedScreenParam(), std::optional<std::string>("basic"));
    m_headless.Step(2);
    // 0.125 / 0.25 takes away half per frame; the second 0.0 is the hidden pose set after the last
    // step.
    EXPECT_EQ(m_screen->Take(), (Poses{0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(m_screen->GetTransitionState(), TransitionState::HIDDEN);
    EXPECT_EQ(m_finished, 1);

    // The shorter forms lead nowhere or carry no parameter; the default length is 0.15 s.
    m_screen->AnimateExitTransition("levelSelection");
    EXPECT_EQ(m_screen->GetSelectedScreenID(), "levelSelection");
    EXPECT_FALSE(m_screen->GetSelectedScreenParam().has_value());
    // Replaces the exit still under way and clears the remembered screen.
    m_screen->AnimateExitTransition();
    EXPECT_EQ(m_screen->GetSelectedScreenID(), "");
    m_screen->Take();
    m_headless.Step();
    // After one frame 0.125 s have passed, short of 0.15 s; the second frame reaches 0.25 s and
    // ends it.
    EXPECT_EQ(m_screen->GetTransitionState(), TransitionState::EXITING);
    m_headless.Step();
    EXPECT_EQ(m_screen->GetTransitionState(), TransitionState::HIDDEN);
}

TEST_F(Transitions, AZeroLengthTransitionEndsOnTheNextFrame) {
    m_screen->AnimateEnterTransition([this] { ++m_finished; }, 0.0f);
    m_screen->Take();
    m_headless.Step();
    // One pose, not the two of an ordinary last frame.
    EXPECT_EQ(m_screen->Take(), Poses{1.0f}) << "no division by zero, just the end pose";
    EXPECT_EQ(m_finished, 1);
}

// A transition state poses the end it starts from: ENTERING looks like HIDDEN, and EXITING looks
// like SHOWING.
TEST_F(Transitions, SettingAStatePosesItsEnd) {
    const std::pair<TransitionState, float> cases[] = {{TransitionState::HIDDEN, 0.0f},
                                                       {TransitionState::ENTERING, 0.0f},
                                                       {TransitionState::SHOWING, 1.0f},
                                                       {TransitionState::EXITING, 1.0f}};
    for (const auto& [state, pose] : cases) {
        m_screen->SetTransitionState(state);
        EXPECT_EQ(m_screen->Take(), Poses{pose}) << static_cast<int>(state);
    }
}

}  // namespace
