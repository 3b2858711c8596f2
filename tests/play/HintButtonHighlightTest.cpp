/*
 * Follows the hint button's highlight through idle waits, placements, popups, failed drops and the
 * end of a level. Time moves only when a test steps the headless platform, mostly in frames of one
 * second, so waits are counted in steps. The states are read straight after an event where the
 * change must not need a frame.
 */
#include "PlayTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "play/HintButtonHighlight.h"
#include "ui/tween/TweenScale.h"

namespace {

using playtest::PlayFixture;
using tessel::HintButtonHighlight;
using HighlightState = tessel::HintButtonHighlight::State;

class HighlightFixture : public PlayFixture {
protected:
    // Call after Boot, since the button is created beside the level's node. The closing step gives
    // the new components their first frame before a test reads them.
    void Make() {
        engine::Node* node = engine::Node::Create("HintButton", level->GetNode()->GetParent());
        node->AddComponent<engine::Image>();
        button = node->AddComponent<engine::Button>();
        tween = node->AddComponent<tessel::TweenScale>();
        tween->mode = tessel::Tweener::Mode::PING_PONG;
        // The tween must stay still until the highlight plays it, which is what the first check on
        // playing() relies on.
        tween->playOnAwake = false;
        tween->to = {1.2f, 1.2f, 1.0f};
        tween->duration = 0.5f;
        highlight = node->AddComponent<HintButtonHighlight>();
        headless->Step();
    }
    engine::Button* button = nullptr;
    tessel::TweenScale* tween = nullptr;
    HintButtonHighlight* highlight = nullptr;
};

TEST_F(HighlightFixture, AnimatesAfterTenIdleSecondsForFiveAndNeverWhileAPopupShows) {
    Boot("TwoPieces");
    Make();
    ASSERT_EQ(highlight->state(), HighlightState::IDLE);
    EXPECT_FALSE(tween->playing());
    headless->StepWith(1.0f, 9);
    EXPECT_EQ(highlight->state(), HighlightState::IDLE);
    // A placement restarts the wait.
    Solve(PieceAt(0));
    // With the 9 seconds before the placement this makes 18, well past ten, so staying IDLE proves
    // that the count began anew.
    headless->StepWith(1.0f, 9);
    EXPECT_EQ(highlight->state(), HighlightState::IDLE);
    // 9 + 2 = 11 seconds since the placement, just over the wait.
    headless->StepWith(1.0f, 2);
    EXPECT_EQ(highlight->state(), HighlightState::ANIMATING);
    EXPECT_TRUE(tween->playing());
    headless->StepWith(1.0f, 5);
    EXPECT_EQ(highlight->state(), HighlightState::IDLE);
    EXPECT_FALSE(tween->playing());
    EXPECT_FLOAT_EQ(button->GetNode()->GetLocalScale().x, 1.0f);  // posed at its start

    // However long a popup stays open, the button waits.
    popupShowing = true;
    headless->StepWith(1.0f, 30);
    EXPECT_EQ(highlight->state(), HighlightState::IDLE);
    popupShowing = false;
    // Not while the button cannot be pressed either.
    button->SetInteractable(false);
    headless->StepWith(1.0f, 12);
    EXPECT_EQ(highlight->state(), HighlightState::IDLE);
    button->SetInteractable(true);
    // The wait ran out during the 12 seconds the button was disabled, so a single frame is enough
    // to start the animation.
    headless->Step();
    EXPECT_EQ(highlight->state(), HighlightState::ANIMATING);
    // A shown hint calms it down.
    tessel::Level::OnHintShown.Raise(level);
    EXPECT_EQ(highlight->state(), HighlightState::IDLE);
    // The end of the level stops it for good.
    tessel::Level::OnComplete.Raise(level, false);
    EXPECT_EQ(highlight->state(), HighlightState::INACTIVE);
    headless->StepWith(1.0f, 20);
    EXPECT_EQ(highlight->state(), HighlightState::INACTIVE);
}

TEST_F(HighlightFixture, AFailedDropStartsItAtOnce) {
    Boot("TwoPieces");
    Make();
    Down(TileAt(PieceAt(1)));
    EXPECT_EQ(highlight->state(), HighlightState::IDLE);
    // Pressed and released on the same spot, the piece is not placed; the animation starts with no
    // frame stepped and no idle wait.
    Up(TileAt(PieceAt(1)));  // flies back
    EXPECT_EQ(highlight->state(), HighlightState::ANIMATING);
    // Taken off the screen while animating, it rests.
    highlight->GetNode()->SetActive(false);
    // No frame runs in between: the deactivation itself has to reset the state.
    EXPECT_EQ(highlight->state(), HighlightState::IDLE);
}

}  // namespace
