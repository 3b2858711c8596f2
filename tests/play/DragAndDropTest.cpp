/*
 * Drives pieces with simulated pointer input and follows them from PALETTE through DRAGGING to
 * BOARD, or by way of MOVING_TO_PALETTE back to their slot. While a piece is held, the board's
 * footprint announces where it would land, and the tests check that the drop agrees. Booting,
 * picking up and dropping come from PlayFixture, whose held position the tests shift to drag
 * further. Later tests cover swapped twin pieces and a hint, and the last two check how Tile maps
 * colour numbers to pictures and burst colours.
 */
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "PlayTestSupport.h"
#include "engine/Json.h"
#include "play/HintPiece.h"
#include "play/Hints.h"

namespace {

using engine::Vector2;
using playtest::PlayFixture;
using tessel::Piece;
using State = tessel::Piece::State;

bool FootprintShownAt(const tessel::Board* board, int x, int y) {
    return board->footprintTile(x, y)->GetNode()->IsActiveSelf();
}

// A single-tile piece held at a distance from its only free cell: it snaps only when nearer
// than 43.6, and a footprint once shown lasts until the piece is more than 218 away.
TEST_F(PlayFixture, TileSnapsOnlyNearerThanTheThresholdAndTheFootprintLastsTo218) {
    Boot("Single");
    Piece* piece = PieceAt(0);
    const Vector2 cell = Board()->GetCellPosition(0, 0);
    // The offsets straddle 43.6: (0, -43.5) is 43.5 away and (-43, 5) about 43.3, both inside,
    // while (44, 0) is just outside.
    const struct {
        Vector2 offset;
        bool footprint;
    } NEAR[] = {{{0, 0}, true},   {{30, 0}, true},  {{0, -43.5f}, true}, {{-43, 5}, true},
                {{44, 0}, false}, {{0, 60}, false}, {{-120, 0}, false}};
    for (const auto& c : NEAR) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        PickAndHold(piece, cell + c.offset);
        EXPECT_EQ(FootprintShownAt(Board(), 0, 0), c.footprint);
        EXPECT_EQ(Board()->CanPlace(piece), c.footprint);
        Drop();
        EXPECT_EQ(piece->state(), c.footprint ? State::BOARD : State::MOVING_TO_PALETTE);
        if (c.footprint) {
            // Snapped: the tile sits exactly on the cell's centre.
            EXPECT_FLOAT_EQ(piece->position().x, cell.x);
            EXPECT_FLOAT_EQ(piece->position().y, cell.y);
            // Pick it up again and let it fly back for the next case.
            Tap(TileAt(piece));
        }
        // A miss and a tap on a placed piece both end in a flight home. The next case has to start
        // from the palette with no footprint, because one still shown would last out to 218 and
        // turn the miss at (44, 0) into a hit.
        Settle();
        ASSERT_EQ(piece->state(), State::PALETTE);
        EXPECT_FALSE(FootprintShownAt(Board(), 0, 0));
    }
}

TEST_F(PlayFixture, ATileExactlyAtTheSnapDistanceDoesNotSnap) {
    Boot("Single");
    Piece* piece = PieceAt(0);
    const Vector2 cell = Board()->GetCellPosition(0, 0);
    // Picked up out of reach of cell (0, 0), since a footprint already shown there would outlast
    // the threshold.
    PickAndHold(piece, cell + Vector2{200, 0});
    // The exact threshold has to come first: after 43.59 the footprint is up and would still be
    // showing at the threshold.
    for (const float d : {tessel::Board::CELL_SNAP_THRESHOLD, 43.59f}) {
        // Put the held piece at the exact distance and announce the move as a drag does.
        piece->SetPosition({cell.x + d, cell.y});
        // Adding d to the cell's x could round, and the test would then miss the boundary, so the
        // distance must come back exact.
        ASSERT_EQ(piece->position().x - cell.x, d);
        Piece::OnDragged.Raise(piece);
        EXPECT_EQ(FootprintShownAt(Board(), 0, 0), d < tessel::Board::CELL_SNAP_THRESHOLD) << d;
    }
}

TEST_F(PlayFixture, AShownFootprintSurvivesUpTo218AndTheDropStillLandsOnIt) {
    const struct {
        float away;
        bool placed;
    } CASES[] = {{60, true}, {150, true}, {217, true}, {219, false}, {400, false}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.away);
        Boot("Single");
        Piece* piece = PieceAt(0);
        const Vector2 cell = Board()->GetCellPosition(0, 0);
        PickAndHold(piece, cell + Vector2{10, 0});
        ASSERT_TRUE(FootprintShownAt(Board(), 0, 0));
        // Off the board to the left: no free cell is within reach any more.
        const Vector2 step{-(c.away + 10) / 4, 0};
        // The piece starts 10 to the right, so four steps cover away + 10: for 60 each is -17.5,
        // and 10 - 70 ends at -60. Moving in steps makes the footprint survive several drag
        // updates, not one jump.
        for (int i = 0; i < 4; ++i) {
            held = held + step;
            MoveTo(held);
        }
        EXPECT_NEAR(Vector2::Distance(piece->position(), cell), c.away, 1e-3);
        EXPECT_EQ(FootprintShownAt(Board(), 0, 0), c.placed);
        Drop();
        EXPECT_EQ(piece->state(), c.placed ? State::BOARD : State::MOVING_TO_PALETTE);
        if (c.placed) {
            EXPECT_FLOAT_EQ(piece->position().x, cell.x);
            // The drop goes to the footprint's cell, even from 217 away, and not to where the
            // piece hangs.
            EXPECT_EQ(Board()->GetPiece(0, 0), piece);
        }
    }
}

TEST_F(PlayFixture, ATapLiftsAPalettePieceAboveTheFingerAndItFliesBackToItsSlot) {
    Boot("TwoPieces");
    Piece* piece = PieceAt(1);
    const Vector2 slot = level->GetPalettePosition(1);
    const Vector2 home = piece->GetNode()->GetPosition();
    EXPECT_NEAR(home.x, slot.x, 1e-3);
    EXPECT_NEAR(home.y, slot.y, 1e-3);
    EXPECT_NEAR(piece->GetNode()->GetLossyScale().x, tessel::Palette::SCALE, 1e-5);

    const Vector2 finger = TileAt(piece, 2);
    Down(finger);
    ASSERT_EQ(piece->state(), State::DRAGGING);
    EXPECT_NEAR(piece->GetNode()->GetLossyScale().x, 1.0f, 1e-5);
    // The lift is measured from the piece's lowest tile, whichever tile was touched, so the whole
    // piece clears the finger.
    float lowest = 1e9f;
    for (const tessel::Tile* t : piece->tiles())
        lowest = std::min(lowest, t->GetNode()->GetPosition().y);
    EXPECT_NEAR(lowest - finger.y, Piece::DRAG_OFFSET, 1e-3);

    Up(finger);  // no movement: back to the palette
    EXPECT_EQ(piece->state(), State::MOVING_TO_PALETTE);
    EXPECT_EQ(level->stats().moves, 0);
    // Still flying after 0.05 s and home after 0.101 s in all, so the flight must last between the
    // two.
    headless->StepWith(0.05f);
    EXPECT_EQ(piece->state(), State::MOVING_TO_PALETTE);
    headless->StepWith(0.051f);
    EXPECT_EQ(piece->state(), State::PALETTE);
    EXPECT_NEAR(piece->GetNode()->GetPosition().x, slot.x, 1e-3);
    EXPECT_NEAR(piece->GetNode()->GetPosition().y, slot.y, 1e-3);
    EXPECT_NEAR(piece->GetNode()->GetLossyScale().x, tessel::Palette::SCALE, 1e-5);
}

TEST_F(PlayFixture, APiecePickedUpFromTheBoardFreesItsCellsAndATapSendsItHome) {
    Boot("TwoPieces");
    std::vector<int> removed;
    const auto token = Piece::OnRemoved.Subscribe([&](Piece* p) { removed.push_back(p->index()); });
    Piece* piece = PieceAt(0);
    Solve(piece);
    ASSERT_EQ(piece->state(), State::BOARD);
    EXPECT_TRUE(Board()->IsPieceInCorrectPosition(piece));
    EXPECT_EQ(level->stats().moves, 1);
    EXPECT_FALSE(piece->hotspotTiles().front()->GetNode()->IsActiveSelf());

    Down(TileAt(piece));
    EXPECT_EQ(piece->state(), State::DRAGGING);
    EXPECT_EQ(removed, std::vector<int>{0});
    // The cells are free from the moment of the pick-up, before the finger lifts, so the piece
    // could be dropped back on them.
    EXPECT_EQ(Board()->GetPiece(0, 0), nullptr);
    Up(TileAt(piece));
    EXPECT_EQ(piece->state(), State::MOVING_TO_PALETTE);
    Settle();
    EXPECT_EQ(piece->state(), State::PALETTE);
    EXPECT_TRUE(piece->hotspotTiles().front()->GetNode()->IsActiveSelf());

    // Picked up and dragged onto its place again, it lands there.
    Solve(piece);
    EXPECT_EQ(piece->state(), State::BOARD);
    // Two drops on the board make 2; the tap that sent the piece home in between added nothing.
    EXPECT_EQ(level->stats().moves, 2);
    // The handler holds a reference to the local vector and the event is shared by all pieces, so
    // it must be gone before the test returns.
    Piece::OnRemoved.Unsubscribe(token);
}

TEST_F(PlayFixture, APieceOverCoveredCellsGetsNoFootprintUntilItReachesFreeOnes) {
    Boot("TwoPieces");
    Solve(PieceAt(0));
    // Piece 1 held two columns to the left, over piece 0's cells and off the board.
    const Vector2 shift = Board()->GetCellPosition(2, 0) - Board()->GetCellPosition(0, 0);
    PickAndHold(PieceAt(1), SolutionPosition(PieceAt(1)) - shift);
    EXPECT_TRUE(Board()->footprintCells().empty());
    EXPECT_FALSE(Board()->CanPlace(PieceAt(1)));
    // Moved onto its free cells, the footprint shows at once.
    held = held + shift;
    MoveTo(held);
    EXPECT_EQ(Board()->footprintCells().size(), 3u);
    Drop();
    EXPECT_EQ(PieceAt(1)->state(), State::BOARD);
    EXPECT_TRUE(Board()->IsSolved());
}

TEST_F(PlayFixture, ASecondTouchIsIgnored) {
    Boot("TwoPieces");
    // Two fingers down at once: the piece stays where it is.
    headless->SetTouchCount(2);
    Down(TileAt(PieceAt(0)));
    EXPECT_EQ(PieceAt(0)->state(), State::PALETTE);
    Up(TileAt(PieceAt(0)));
    headless->SetTouchCount(1);
    // One finger drags; a second one landing on another piece changes nothing.
    PickAndHold(PieceAt(0), {0, 0});
    headless->SetTouchCount(2);
    Down(TileAt(PieceAt(1)));
    EXPECT_EQ(PieceAt(1)->state(), State::PALETTE);
    EXPECT_EQ(PieceAt(0)->state(), State::DRAGGING);
    // Back to one touch before the release, so the first finger ends its drag in the ordinary way.
    headless->SetTouchCount(1);
    Drop();
}

}  // namespace

namespace {

using engine::Vector2;
using playtest::PlayFixture;
using State = tessel::Piece::State;

// Two single-tile pieces and a locked cell between their cells.
TEST_F(PlayFixture, TwinsSwappedSolveTheBoardWithoutBeingInTheirPlaces) {
    Boot("Single");
    tessel::Board* board = Board();
    // Columns run from 0 to width() - 1; just outside on either side the answer is -1.
    EXPECT_EQ(board->GetCorrectPieceIndex(-1, 0), -1);
    EXPECT_EQ(board->GetCorrectPieceIndex(board->width(), 0), -1);
    EXPECT_EQ(board->GetCorrectPieceIndex(1, 0), tessel::BoardProperties::LOCKED_CELL);
    EXPECT_EQ(board->backgroundTile(1, 0)->type(), tessel::Tile::Type::LOCKED);
    EXPECT_TRUE(board->borderTile(1, 0)->GetNode()->IsActiveSelf());
    EXPECT_EQ(board->playableCells().size(), 2u);
    EXPECT_FALSE(board->backgroundTile(3, 0)->GetNode()->IsActiveSelf());  // beyond the board

    // Each twin dropped on the other's cell.
    PickAndHold(PieceAt(0), board->GetCellPosition(2, 0));
    Drop();
    PickAndHold(PieceAt(1), board->GetCellPosition(0, 0));
    Drop();
    EXPECT_EQ(PieceAt(1)->state(), State::BOARD);
    EXPECT_FALSE(board->IsPieceInCorrectPosition(PieceAt(0)));
    EXPECT_FALSE(board->IsPieceInCorrectPosition(PieceAt(1)));
    // Being solved depends on the playable cells being filled, not on which piece fills them, so
    // the level moves on towards its victory without waiting for a correct order.
    EXPECT_TRUE(board->IsSolved());
    EXPECT_EQ(level->state(), tessel::Level::State::VICTORY_ANIMATION_PRE_DELAY);
}

TEST_F(PlayFixture, AHintShowsForAPieceWhoseTwinCoversItsCells) {
    Boot("Single");
    PickAndHold(PieceAt(1), Board()->GetCellPosition(0, 0));
    Drop();
    ASSERT_EQ(PieceAt(1)->state(), State::BOARD);
    hintsLeft = 1;
    level->ShowHint(false, true);
    // The hint goes to piece 0 although piece 1 sits on its cell, and it uses up the one hint
    // left.
    EXPECT_TRUE(level->hints()->hintPieces()[0]->shown());
    EXPECT_FALSE(level->hints()->hintPieces()[1]->shown());
    EXPECT_EQ(hintsLeft, 0);
}

}  // namespace

// Numbers from 12 up wrap: 15 - 12 = 3. Negative ones do not: -3 gives picture 0, whereas a plain
// remainder in C++ would stay at -3 and name no picture.
TEST(TileColours, PieceColoursBeyondTheTwelvePicturesWrapRound) {
    using tessel::Tile;
    const struct {
        int color;
        Tile::Type type;
    } cases[] = {{0, Tile::Type::PLAYABLE_00},
                 {11, Tile::Type::PLAYABLE_11},
                 {12, Tile::Type::PLAYABLE_00},
                 {15, Tile::Type::PLAYABLE_03},
                 {-3, Tile::Type::PLAYABLE_00}};
    for (const auto& c : cases)
        EXPECT_EQ(Tile::PlayableType(c.color), c.type) << c.color;
}

TEST(TileColours, APoppingTileBurstsInTheColourOfItsPicture) {
    using tessel::Tile;
    std::ifstream file(TESSEL_RESOURCES_DIR "/Atlases/TilesAtlas.json");
    const engine::Json atlas = engine::Json::parse(file);
    for (int i = 0; i < Tile::PLAYABLE_COUNT; ++i) {
        // One index picks the picture name and the burst colour, so the two tables have to keep
        // the same order.
        const char* name = Tile::SPRITE_NAMES[static_cast<size_t>(i)];
        const engine::Color32 c = Tile::EFFECT_COLOR[static_cast<size_t>(i)];
        // Room for nine characters and the terminator: the hash, six colour digits and FF for full
        // alpha. The comparison is by text, so the atlas has to write these fills in capitals with
        // all eight digits.
        char fill[10];
        std::snprintf(fill, sizeof fill, "#%02X%02X%02XFF", c.r, c.g, c.b);
        EXPECT_EQ(atlas["pictures"][name].value("fill", ""), fill) << name;
    }
}
