/*
 * Plays whole levels through simulated pointer input and hand-stepped frames, then compares piece
 * states, slots, ghosts and statistics with what the level file leads to. The fixture's hooks and
 * the tests' own event handlers write into shared lists, which a test clears where it wants to see
 * only what follows. Events such as Piece::OnRotated are static and their handlers capture locals
 * by reference, so the test bodies end by unsubscribing with the token they kept. Frame lengths
 * are chosen to land just before or just after a timed change, so the order and size of the steps
 * matter.
 */
#include <algorithm>
#include <set>

#include "PlayTestSupport.h"
#include "engine/Random.h"
#include "level/HexGrid.h"
#include "play/HintPiece.h"
#include "play/Hints.h"
#include "util/Utils.h"

namespace {

using engine::Vector2;
using playtest::PlayFixture;
using tessel::Level;
using tessel::Piece;
using State = tessel::Piece::State;
using tessel::LevelManager;

// Searches in order and returns a pointer into params, valid only while that container lives. Null
// means the key is absent, which lets a test check that a parameter was not sent.
const tessel::AnalyticsValue* Param(const tessel::AnalyticsParameters& params, const char* key) {
    for (const auto& [k, v] : params) {
        if (k == key) return &v;
    }
    return nullptr;
}

TEST_F(PlayFixture, InRotationLevelsTapsTurnThePieceAndItsSlotFollows) {
    Boot("TwoPiecesTurned", LevelManager::Mode::ROTATION);
    Piece* piece = PieceAt(0);  // solution turn 2
    tessel::PaletteSlot* slot = level->palette()->slots().at(0);
    std::vector<bool> correct;
    // The event is raised for whichever piece turns, so the handler keeps only the flags of the
    // piece under test.
    const auto token = Piece::OnRotated.Subscribe([&](Piece* p, bool c) {
        if (p == piece) correct.push_back(c);
    });
    const Vector2 first = TileAt(piece);  // the pivot tile does not move when turning
    // Six turns of 60 degrees make a full circle: tap 2 expects rotation 2 and 120 degrees, tap 6
    // expects 6 % 6 = 0 and 0 degrees again.
    for (int tap = 1; tap <= 6; ++tap) {
        Tap(first);
        EXPECT_EQ(piece->state(), State::PALETTE);  // a tap turns, it does not lift
        EXPECT_EQ(piece->rotation(), tap % 6);
        EXPECT_FLOAT_EQ(slot->GetNode()->GetLocalRotation(), static_cast<float>(tap % 6) * 60.0f);
        // Slot silhouette and piece stay congruent.
        for (size_t i = 0; i < piece->tiles().size(); ++i) {
            const Vector2 a = piece->tiles()[i]->GetNode()->GetPosition();
            const Vector2 b = slot->tiles()[i]->GetNode()->GetPosition();
            EXPECT_NEAR(a.x, b.x, 0.5);  // the cell grid is a hair off regular
            EXPECT_NEAR(a.y, b.y, 0.5);
        }
    }
    // Only the second tap reaches the solution turn. The sixth brings the piece back to rotation
    // 0, which is wrong for this level.
    EXPECT_EQ(correct, (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "pieceRotated"), 6);

    // Turned twice and placed, the slot keeps showing the turned shape.
    Tap(first);
    // The loop left the piece at rotation 0, so these two taps give rotation 2. They must come
    // before Solve, which works out the drop point from the tiles as they are turned at that
    // moment.
    Tap(first);
    Solve(piece);
    EXPECT_EQ(piece->state(), State::BOARD);
    EXPECT_TRUE(Board()->IsPieceInCorrectPosition(piece));
    EXPECT_FLOAT_EQ(slot->GetNode()->GetLocalRotation(), 120.0f);

    // A reset turns every piece back to its palette shape.
    Tap(TileAt(PieceAt(1)));
    // Piece 1 is turned but still in the palette, so the reset is checked on a placed piece and on
    // one that was only turned.
    ASSERT_EQ(PieceAt(1)->rotation(), 1);
    level->Reset();
    Settle();
    EXPECT_EQ(piece->state(), State::PALETTE);
    EXPECT_EQ(piece->rotation(), 0);
    EXPECT_EQ(PieceAt(1)->rotation(), 0);
    EXPECT_FLOAT_EQ(slot->GetNode()->GetLocalRotation(), 0.0f);
    EXPECT_EQ(level->stats().resets, 1);
    Piece::OnRotated.Unsubscribe(token);
}

TEST_F(PlayFixture, OddColumnPiecesDrawTheirOffsetOneOneTileToTheLowerRight) {
    Boot("TwoPieces");
    // Piece 0 waits at an odd palette column, its second tile at offset (1, 1).
    const Piece* piece = PieceAt(0);
    // The offsets below hold for an odd starting column only, so the test stops here if the level
    // file no longer provides one.
    ASSERT_EQ(piece->properties().GetLocation().x % 2, 1);
    ASSERT_EQ(piece->properties().GetTileOffsets()[1], (engine::Vector2Int{1, 1}));
    const Vector2 p0 = piece->tiles()[0]->position();
    const Vector2 p1 = piece->tiles()[1]->position();
    EXPECT_FLOAT_EQ(p1.x - p0.x, tessel::HexGrid::CELL_DX);
    // World y grows upward, so the minus sign means lower. From an odd column, one column and one
    // row further comes to just half a row down.
    EXPECT_FLOAT_EQ(p1.y - p0.y, -tessel::HexGrid::HALF_DY);
}

TEST_F(PlayFixture, SolvingPlaysTheVictoryWithShuffledPopsAndThenCompletes) {
    Boot("TwoPieces");
    std::vector<std::string> order;
    // Both handlers write to the journal that the fixture's hooks use, so events, reports and
    // saves can be compared in one sequence.
    const auto v = Level::OnVictory.Subscribe([&](Level*, bool) { journal.push_back("victory"); });
    const auto c =
        Level::OnComplete.Subscribe([&](Level*, bool) { journal.push_back("complete"); });
    Solve(PieceAt(0));
    EXPECT_EQ(level->state(), Level::State::GAME_ON);
    journal.clear();
    engine::Random::InitState(1234);
    // Kept before the winning drop so that the game's shuffle can be replayed below. Any other
    // random draw between here and that shuffle would make the two orders differ.
    const engine::RandomGenerator::State seeded = engine::Random::GetState();
    Solve(PieceAt(1));
    EXPECT_EQ(level->state(), Level::State::VICTORY_ANIMATION_PRE_DELAY);
    // All three entries appear within the frame of the drop, before any animation. No save is
    // among them yet, as that waits for the end of the sequence.
    EXPECT_EQ(journal, (std::vector<std::string>{"report:levelComplete", "unlock", "victory"}));
    EXPECT_EQ(level->stats().moves, 2);
    // This refers to an element of a vector the report hook appends to, so it is read before
    // another frame runs.
    const auto& complete = reports.back().params;
    ASSERT_TRUE(Param(complete, "moves"));
    // std::get throws when the variant holds another type, so the line checks the parameter's type
    // along with its value.
    EXPECT_EQ(std::get<int32_t>(*Param(complete, "moves")), 2);
    EXPECT_EQ(std::get<std::string>(*Param(complete, "mode")), "basic");

    // After 0.25 s the pieces stop taking input and their tiles pop one by one.
    int frames = 0;
    // The increment is skipped once the state has changed, so frames equals the steps taken. The
    // cap gives up after 100 steps, one second of game time.
    while (level->state() == Level::State::VICTORY_ANIMATION_PRE_DELAY && frames++ < 100)
        headless->StepWith(0.01f);
    // The frame of the drop counts too.
    EXPECT_NEAR(frames * 0.01f + headless->FrameTime(), 0.25f, 0.011f);
    ASSERT_EQ(level->state(), Level::State::VICTORY_ANIMATION);
    for (const Piece* p : level->pieces())
        EXPECT_FALSE(p->interactable);
    const auto& tiles = level->animatingTiles();
    ASSERT_EQ(tiles.size(), 6u);
    // A set drops duplicates, so a size of 6 shows that no tile is queued twice.
    EXPECT_EQ(std::set<const tessel::Tile*>(tiles.begin(), tiles.end()).size(), 6u);
    // The order is the game's shuffle of the tiles taken piece by piece.
    std::vector<const tessel::Tile*> expected;
    for (const Piece* p : level->pieces())
        expected.insert(expected.end(), p->tiles().begin(), p->tiles().end());
    // With the generator back at the saved state, the shuffle draws the same numbers as the game
    // did. The list must also start in the same order and length, hence piece by piece above.
    engine::Random::SetState(seeded);
    tessel::Utils::Shuffle(expected);
    EXPECT_EQ(std::vector<const tessel::Tile*>(tiles.begin(), tiles.end()), expected);
    // Tile j starts popping j x 0.05 s into the animation, in the shuffled order.
    std::vector<float> started(tiles.size(), -1.0f);
    // The first pass looks at the frame that began the animation, before any further step. Tile 5
    // is due at 0.01 + 5 x 0.05 = 0.26 s, pass 26, so 30 passes see every start.
    for (int f = 1; f <= 30; ++f) {
        for (size_t k = 0; k < tiles.size(); ++k) {
            // The -1 marks a tile not yet seen moving, so only its first pass outside the delay
            // state is recorded.
            if (started[k] < 0 && tiles[k]->state() != tessel::Tile::State::ANIMATION_DELAY)
                started[k] = static_cast<float>(f) * 0.01f;
        }
        if (f < 30) headless->StepWith(0.01f);
    }
    // The tolerance is one 0.01 s frame plus a little for rounding.
    for (size_t j = 0; j < tiles.size(); ++j)
        EXPECT_NEAR(started[j], 0.01f + static_cast<float>(j) * 0.05f, 0.0105f) << j;
    // A pressed tile ignores the pointer while it pops.
    Down(TileAt(PieceAt(0)));
    Up(TileAt(PieceAt(0)));
    EXPECT_EQ(PieceAt(0)->state(), State::BOARD);

    // Emptied so that the check during the pause proves nothing was saved or completed early.
    journal.clear();
    // The last pops for 0.25 s, then 0.5 s of pause, then the profile is saved and it completes.
    headless->StepWith(0.2f);
    EXPECT_EQ(level->state(), Level::State::VICTORY_ANIMATION);
    headless->StepWith(0.06f);
    headless->StepWith(0.01f);
    EXPECT_EQ(level->state(), Level::State::VICTORY_ANIMATION_POST_DELAY);
    // 0.45 s stays inside the 0.5 s pause. The 0.06 s after it brings the total to 0.51 s and ends
    // it.
    headless->StepWith(0.45f);
    EXPECT_TRUE(journal.empty());
    headless->StepWith(0.06f);
    EXPECT_EQ(level->state(), Level::State::DONE);
    // The save comes first, so whoever handles the completion finds the profile already stored.
    EXPECT_EQ(journal, (std::vector<std::string>{"save", "complete"}));
    for (const tessel::Tile* t : tiles) {
        EXPECT_EQ(t->state(), tessel::Tile::State::DONE);
        EXPECT_FLOAT_EQ(t->alpha(), 0.0f);
    }
    // Placements after the end count for nothing.
    EXPECT_EQ(level->stats().moves, 2);
    Level::OnVictory.Unsubscribe(v);
    Level::OnComplete.Unsubscribe(c);
}

TEST_F(PlayFixture, PlayingTimeStandsStillWhileAPopupOrAnAdvertisementShows) {
    Boot("TwoPieces");
    // Booting has already run a frame, so the time is measured from here and not from zero.
    const float start = level->stats().duration;
    headless->StepWith(0.5f, 2);
    EXPECT_NEAR(level->stats().duration - start, 1.0f, 1e-4);
    popupShowing = true;
    headless->StepWith(0.5f, 10);
    EXPECT_NEAR(level->stats().duration - start, 1.0f, 1e-4);
    popupShowing = false;
    adShowing = true;
    headless->StepWith(0.5f, 4);
    EXPECT_NEAR(level->stats().duration - start, 1.0f, 1e-4);
    adShowing = false;
    // The clock goes on from where it stopped, without catching up: 1.0 + 0.5 = 1.5 s, although
    // 8.5 s of frames have passed.
    headless->StepWith(0.5f);
    EXPECT_NEAR(level->stats().duration - start, 1.5f, 1e-4);
    // Nor during the victory sequence.
    Solve(PieceAt(0));
    Solve(PieceAt(1));
    const float atVictory = level->stats().duration;
    // Three seconds outlast the delay, the pops and the pause together, so the clock is checked
    // through the whole sequence.
    headless->StepWith(0.5f, 6);
    EXPECT_FLOAT_EQ(level->stats().duration, atVictory);
}

TEST_F(PlayFixture, PaidHintsCostOneHintEachAndNothingWhenNoneIsLeftOrNoneIsNeeded) {
    Boot("ThreeAndDecoy");
    ASSERT_EQ(level->hints()->hintPieces().size(), 3u);  // the decoy has no ghost
    int shownEvents = 0;
    const auto token = Level::OnHintShown.Subscribe([&](Level*) { ++shownEvents; });
    // Reads the ghosts afresh at each call, in hint order, with 1 for one that shows.
    auto shown = [&] {
        std::vector<int> s;
        for (const tessel::HintPiece* h : level->hints()->hintPieces())
            s.push_back(h->shown() ? 1 : 0);
        return s;
    };

    // No hints left: nothing shows, nothing is counted.
    hintsLeft = 0;
    level->ShowHint(false, true);
    EXPECT_EQ(shown(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(level->stats().hintsUsed, 0);

    // Piece 0 already in place: the first paid hint shows piece 1's ghost.
    Solve(PieceAt(0));
    // The hook reads this field at the moment of asking, so setting it is enough to grant hints.
    hintsLeft = 5;
    reports.clear();
    level->ShowHint(false, true);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(hintsLeft, 4);
    EXPECT_EQ(level->stats().hintsUsed, 1);
    EXPECT_EQ(shownEvents, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].event, "hintUsed");
    EXPECT_EQ(std::get<int32_t>(*Param(reports[0].params, "hintsUsed")), 1);
    // The report goes out after the hint is taken: 5 - 1 = 4.
    EXPECT_EQ(std::get<int32_t>(*Param(reports[0].params, "hintsRemaining")), 4);
    EXPECT_EQ(std::get<int32_t>(*Param(reports[0].params, "piecesOnBoard")), 1);
    EXPECT_FALSE(Param(reports[0].params, "tutorial"));
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "hintUsed"), 1);

    // The ghost grows in from four times its size over 0.25 s.
    const tessel::HintPiece* ghost = level->hints()->hintPieces()[1];
    EXPECT_EQ(ghost->state(), tessel::HintPiece::State::ANIMATING);
    headless->StepWith(0.3f);
    EXPECT_EQ(ghost->state(), tessel::HintPiece::State::VISIBLE);
    EXPECT_FLOAT_EQ(ghost->GetNode()->GetLocalScale().x, 1.0f);

    // With the second argument false the hint is charged just the same, from 4 to 3, and the next
    // ghost in order appears.
    level->ShowHint(false, false);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(hintsLeft, 3);
    // Every real piece shown or in place: the next paid hint charges nothing.
    level->ShowHint(false, true);
    EXPECT_EQ(hintsLeft, 3);
    EXPECT_EQ(level->stats().hintsUsed, 2);
    EXPECT_EQ(shownEvents, 2);
    // A free hint is never counted.
    level->HideHints();
    // Hiding makes the ghosts available again, and piece 0 is still in place, so the first one due
    // is piece 1's once more.
    level->ShowHint(true, true);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(hintsLeft, 3);
    EXPECT_EQ(level->stats().hintsUsed, 2);
    Level::OnHintShown.Unsubscribe(token);
}

TEST_F(PlayFixture, AGhostSitsOnItsSolutionCells) {
    Boot("Single");
    const tessel::HintPiece* ghost = level->hints()->hintPieces().at(0);
    // Cell positions are in the board's frame, while node positions are in the world's.
    const Vector2 cell = World(Board()->GetCellPosition(0, 0));
    EXPECT_NEAR(ghost->GetNode()->GetPosition().x, cell.x, 1e-3);
    EXPECT_NEAR(ghost->tiles().at(0)->GetNode()->GetPosition().y, cell.y, 1e-3);
    level->ShowHint(true, true);
    // No frame has run since the hint was asked for, so the ghost still has its starting scale.
    EXPECT_FLOAT_EQ(ghost->GetNode()->GetLocalScale().x, 4.0f);
    const Vector2 board = level->GetBoardPosition(0);
    EXPECT_NEAR(board.x, cell.x, 1e-3);
    // An index outside the level gives a zero position instead of throwing, at either end of the
    // range.
    EXPECT_EQ(level->GetBoardPosition(7).x, 0.0f);
    EXPECT_EQ(level->GetPalettePosition(-1).x, 0.0f);
}

TEST_F(PlayFixture, ALevelShownSolvedIsCoveredAndATouchStartsItOver) {
    Boot("TwoPieces", LevelManager::Mode::BASIC, true);
    EXPECT_TRUE(Board()->IsSolved());
    for (const Piece* p : level->pieces()) {
        EXPECT_EQ(p->state(), State::SOLVED);
        EXPECT_TRUE(Board()->IsPieceInCorrectPosition(p));
    }
    Settle();
    EXPECT_EQ(level->state(), Level::State::GAME_ON);  // not a new victory
    Down(TileAt(PieceAt(1)));
    // The press alone starts the level over; the pointer has not been released yet.
    EXPECT_EQ(level->stats().resets, 1);
    Up(TileAt(PieceAt(1)));
    Settle();
    for (const Piece* p : level->pieces())
        EXPECT_EQ(p->state(), State::PALETTE);
    EXPECT_FALSE(Board()->IsSolved());
}

TEST_F(PlayFixture, LoadingAnotherLevelLeavesNoStaleSlotsPiecesOrGhosts) {
    Boot("ThreeAndDecoy");
    level->Load(playtest::ReadLevel("Single"));
    Settle(2);
    EXPECT_EQ(level->pieces().size(), 2u);
    EXPECT_EQ(level->palette()->slots().size(), 2u);
    // The containers are counted as well as the lists, because a node left behind would be gone
    // from the list yet still be drawn.
    EXPECT_EQ(level->palette()->slotsContainer()->GetChildCount(), 2u);
    EXPECT_EQ(level->palette()->piecesContainer()->GetChildCount(), 2u);
    EXPECT_EQ(level->hints()->hintPieces().size(), 2u);
    EXPECT_EQ(level->hints()->GetNode()->GetChildCount(), 2u);
}

}  // namespace

namespace {

using playtest::PlayFixture;

TEST_F(PlayFixture, APieceAtSixteenSixSitsInThePalettesBottomRightCell) {
    Boot("Single");
    // A copy, so the fixture's own properties keep the level as it was read.
    tessel::LevelProperties corner = props;
    // Columns and rows count from 0, so in a 17 x 7 palette this is the last of both.
    corner.GetPieces()[1].SetLocation({16, 6});
    level->Load(corner);
    Settle(1);
    const auto* slot = level->palette()->slots().at(1);
    const engine::Vector2 p = slot->GetNode()->GetAnchoredPosition();
    for (int c = 0; c < tessel::Palette::WIDTH; ++c) {
        for (int r = 0; r < tessel::Palette::HEIGHT; ++r) {
            const engine::Vector2 q = tessel::HexGrid::GetCenteredPixelPosition(c, r, 17, 7);
            EXPECT_LE(q.x, p.x);
            // Column 16 is even. Odd columns hang half a row lower, so their bottom cells may lie
            // below this one.
            if (c % 2 == 0) {
                EXPECT_GE(q.y, p.y);
            }
        }
    }
    const engine::Vector2 world = PieceAt(1)->GetNode()->GetPosition();
    EXPECT_NEAR(world.x, slot->GetNode()->GetPosition().x, 1e-3);
    EXPECT_NEAR(world.y, slot->GetNode()->GetPosition().y, 1e-3);
}

}  // namespace
