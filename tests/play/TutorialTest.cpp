/*
 * Plays the three tutorials step by step on real levels and checks, after each action, the
 * tutorial's state and whether its hands show. A test boots a level, starts the tutorial from its
 * template with Start, then goes through a table of actions. The steps of a table build on each
 * other: each begins with the board, the pieces and the state that the one before left behind, so
 * they can't be reordered or run alone.
 */
#include <functional>

#include "PlayTestSupport.h"
#include "play/HintPiece.h"
#include "play/Hints.h"
#include "play/Tutorial.h"
#include "play/TutorialBasicGameplay.h"
#include "play/TutorialFakePieces.h"
#include "play/TutorialRotations.h"
#include "ui/tween/TweenPosition.h"
#include "util/Utils.h"

namespace {

using engine::Vector2;
using playtest::PlayFixture;
using tessel::LevelManager;

class TutorialFixture : public PlayFixture {
protected:
    // Loads the template beside the level and casts it to the tutorial expected. A failed load or
    // a wrong type is recorded and yields null; the checks are EXPECT because ASSERT can't be used
    // in a function that returns a value.
    template <class T>
    T* Start(const char* path) {
        tessel::Tutorial* tutorial =
            tessel::Tutorial::Load(path, level->GetNode()->GetParent(), level);
        EXPECT_TRUE(tutorial);
        T* typed = dynamic_cast<T*>(tutorial);
        EXPECT_TRUE(typed);
        headless->Step();  // tutorials leave their first state on their first frame
        return typed;
    }
    // Looks at the whole chain of parents, so a part under a hidden container counts as hidden. A
    // part that isn't found counts as hidden too.
    bool Shown(tessel::Tutorial* tutorial, const char* part) {
        engine::Node* node = tessel::Utils::FindNode(tutorial->GetNode(), part);
        return node && node->IsActiveInHierarchy();
    }
    // One entry for each hint piece in the level's order, 1 when shown: {1, 0, 0} means only the
    // first.
    std::vector<int> Hints() {
        std::vector<int> s;
        for (const tessel::HintPiece* h : level->hints()->hintPieces())
            s.push_back(h->shown() ? 1 : 0);
        return s;
    }
    // Lifts a piece and drops it where nothing fits.
    void Fumble(tessel::Piece* piece) {
        PickAndHold(piece, {-900, 0});
        Drop();
        Settle();
    }

    template <class S>
    struct Step {
        const char* what;
        // May be null, for a step that only checks what is there already.
        std::function<void()> act;
        S state;
        bool handShown;
    };
    // Checks right after each action with no frame stepped in between, so an action that needs
    // time must settle by itself. Callers name both T and S, because S can't be deduced from a
    // braced list of steps.
    template <class T, class S>
    void Run(T* tutorial, const char* hand, const std::vector<Step<S>>& steps) {
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            if (step.act) step.act();
            EXPECT_EQ(tutorial->state(), step.state);
            EXPECT_EQ(Shown(tutorial, hand), step.handShown);
        }
    }
};

TEST_F(TutorialFixture, BasicGameplayShowsTheWayUntilAPieceIsPlaced) {
    Boot("TwoPieces");
    using S = tessel::TutorialBasicGameplay::State;
    auto* t = Start<tessel::TutorialBasicGameplay>("Prefabs/Tutorials/TutorialBasicGameplay");
    // The hand runs from piece 0's slot to its place in the solution.
    auto* tween = tessel::Utils::FindNode(t->GetNode(), "HandAnimation")
                      ->GetComponent<tessel::TweenPosition>();
    ASSERT_TRUE(tween);
    // One coordinate of each end is compared: x where the hand starts, y where it arrives.
    EXPECT_NEAR(tween->from.x, level->GetPalettePosition(0).x, 1e-3);
    EXPECT_NEAR(tween->to.y, level->GetBoardPosition(0).y, 1e-3);
    // The hand shows piece 0, but any piece will do: lifting piece 1 already hides the hand, and
    // placing it ends the tutorial. A press counts as dragging before the pointer moves. Once
    // DONE, a later failed drop doesn't bring the hand back.
    Run<tessel::TutorialBasicGameplay, S>(
        t, "HandAnimation",
        {
            {"first frame", nullptr, S::HAND_DRAGGING_ANIMATION, true},
            {"lifted", [&] { Down(TileAt(PieceAt(1))); }, S::USER_DRAGGING, false},
            {"dropped unmoved", [&] { Up(TileAt(PieceAt(1))); }, S::HAND_DRAGGING_ANIMATION, true},
            {"dropped where nothing fits", [&] { Fumble(PieceAt(0)); }, S::HAND_DRAGGING_ANIMATION,
             true},
            {"another piece placed", [&] { Solve(PieceAt(1)); }, S::DONE, false},
            {"more play changes nothing", [&] { Fumble(PieceAt(0)); }, S::DONE, false},
        });
}

TEST_F(TutorialFixture, FakePiecesTakesPieceZeroThenPieceOneWithTheirHints) {
    Boot("ThreeAndDecoy");
    using S = tessel::TutorialFakePieces::State;
    auto* t = Start<tessel::TutorialFakePieces>("Prefabs/Tutorials/TutorialFakePieces");
    EXPECT_EQ(Hints(), (std::vector<int>{1, 0, 0}));
    // Piece 1 placed out of turn leaves the tutorial at its first stage; only piece 0 moves it on.
    Run<tessel::TutorialFakePieces, S>(
        t, "HandAnimation",
        {
            {"first frame", nullptr, S::HAND_DRAGGING_ANIMATION_0, true},
            {"lifted", [&] { Down(TileAt(PieceAt(0))); }, S::USER_DRAGGING_0, false},
            {"dropped unmoved",
             [&] {
                 Up(TileAt(PieceAt(0)));
                 Settle();
             },
             S::HAND_DRAGGING_ANIMATION_0, true},
            {"the second piece placed first", [&] { Solve(PieceAt(1)); },
             S::HAND_DRAGGING_ANIMATION_0, true},
            {"piece 0 placed", [&] { Solve(PieceAt(0)); }, S::HAND_DRAGGING_ANIMATION_1, true},
        });
    // The second stage adds its hint to the first one instead of replacing it.
    EXPECT_EQ(Hints(), (std::vector<int>{1, 1, 0}));
    // Lifting a placed piece throws the tutorial back to the first stage, even though piece 0
    // still lies on the board.
    Run<tessel::TutorialFakePieces, S>(
        t, "HandAnimation",
        {
            {"a placed piece picked up", [&] { Down(TileAt(PieceAt(1))); },
             S::HAND_DRAGGING_ANIMATION_0, true},
        });
    // The second hint goes out again with the step back.
    EXPECT_EQ(Hints(), (std::vector<int>{1, 0, 0}));
    Run<tessel::TutorialFakePieces, S>(
        t, "HandAnimation",
        {
            {"its flight back",
             [&] {
                 Up(TileAt(PieceAt(1)));
                 Settle();
             },
             S::HAND_DRAGGING_ANIMATION_0, true},
            {"piece 0 lifted from the board and put back",
             [&] {
                 // Piece 0 never left the board, so it is lifted and set down on its own place:
                 // this fresh placement brings the second stage back.
                 PickAndHold(PieceAt(0), SolutionPosition(PieceAt(0)));
                 Drop();
             },
             S::HAND_DRAGGING_ANIMATION_1, true},
            {"lifted", [&] { Down(TileAt(PieceAt(2))); }, S::USER_DRAGGING_1, false},
            {"dropped unmoved",
             [&] {
                 // The unmoved piece needs its settling time before the state is read.
                 Up(TileAt(PieceAt(2)));
                 Settle();
             },
             S::HAND_DRAGGING_ANIMATION_1, true},
            {"the next piece placed", [&] { Solve(PieceAt(2)); }, S::DONE, false},
        });
}

TEST_F(TutorialFixture, FakePiecesEndsWithTheVictoryWhateverItShows) {
    Boot("ThreeAndDecoy");
    auto* t = Start<tessel::TutorialFakePieces>("Prefabs/Tutorials/TutorialFakePieces");
    // Piece 0 is kept for last, so the tutorial is still in its first stage when the board becomes
    // solved. In the test above placing piece 0 led to the second stage; here it has to end in
    // DONE.
    Solve(PieceAt(2));
    Solve(PieceAt(1));
    EXPECT_EQ(t->state(), tessel::TutorialFakePieces::State::HAND_DRAGGING_ANIMATION_0);
    Solve(PieceAt(0));  // solves the board: the victory ends the tutorial
    EXPECT_EQ(t->state(), tessel::TutorialFakePieces::State::DONE);
    EXPECT_FALSE(Shown(t, "HandAnimation"));
}

TEST_F(TutorialFixture, RotationsTapsThenDragsAndGoesBackWhenTurnedAway) {
    // The level's pieces start turned and the mode lets a tap turn them, which this tutorial
    // needs.
    Boot("TwoPiecesTurned", LevelManager::Mode::ROTATION);
    using S = tessel::TutorialRotations::State;
    auto* t = Start<tessel::TutorialRotations>("Prefabs/Tutorials/TutorialRotations");
    // Taken once and used for every tap, so this point must stay on the piece however it is
    // turned.
    const Vector2 tap = TileAt(PieceAt(0));
    auto tapping = [&] { return Shown(t, "HandTappingContainer"); };
    const Vector2 handAt =
        tessel::Utils::FindNode(t->GetNode(), "HandTappingContainer")->GetPosition();
    EXPECT_NEAR(handAt.x, level->GetPalettePosition(0).x, 1e-3);
    // A table of its own, because this tutorial has two hands, one tapping and one dragging, and a
    // Step checks only one.
    struct Case {
        const char* what;
        std::function<void()> act;
        S state;
        bool tappingHand, draggingHand;
    };
    const Case cases[] = {
        {"first frame", nullptr, S::HAND_TAPPING_ANIMATION, true, false},
        {"one tap, not yet right", [&] { Tap(tap); }, S::HAND_TAPPING_ANIMATION, true, false},
        {"turned right", [&] { Tap(tap); }, S::HAND_DRAGGING_ANIMATION, false, true},
        {"turned away again", [&] { Tap(tap); }, S::HAND_TAPPING_ANIMATION, true, false},
        {"dragged while wrong",
         [&] {
             // Lifted while turned wrongly, the piece gives a drag state of its own; both hands
             // hide, as in a correct drag.
             PickAndHold(PieceAt(0), {-900, 0});
         },
         S::USER_DRAGGING_INCORRECT, false, false},
        {"dropped",
         [&] {
             Drop();
             Settle();
         },
         S::HAND_TAPPING_ANIMATION, true, false},
        {"turned right once more",
         [&] {
             // A tap turns by 60 degrees, so six make a full turn. Two taps were right and the
             // third went past; five more make eight, and 8 - 6 = 2 is the right turn again.
             for (int i = 0; i < 5; ++i)
                 Tap(tap);
         },
         S::HAND_DRAGGING_ANIMATION, false, true},
        {"dragged",
         [&] {
             PickAndHold(PieceAt(0), {-900, 0});
         },
         S::USER_DRAGGING_CORRECT, false, false},
        {"dropped where nothing fits",
         [&] {
             Drop();
             Settle();
         },
         S::HAND_DRAGGING_ANIMATION, false, true},
        {"placed", [&] { Solve(PieceAt(0)); }, S::DONE, false, false},
    };
    // Both hands are checked in every case, so a change of state that leaves the old hand showing
    // is caught.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.act) c.act();
        EXPECT_EQ(t->state(), c.state);
        EXPECT_EQ(tapping(), c.tappingHand);
        EXPECT_EQ(Shown(t, "HandDraggingAnimation"), c.draggingHand);
    }
}

TEST_F(TutorialFixture, ATemplateWithoutATutorialIsRefused) {
    Boot("TwoPieces");
    // This template is a game piece with no tutorial on it; the second path names no template.
    // Both must give null.
    EXPECT_EQ(tessel::Tutorial::Load("Prefabs/Game/Piece", level->GetNode()->GetParent(), level),
              nullptr);
    EXPECT_EQ(
        tessel::Tutorial::Load("Prefabs/Tutorials/Missing", level->GetNode()->GetParent(), level),
        nullptr);
}

}  // namespace
