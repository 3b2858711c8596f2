#include <gtest/gtest.h>

#include "PlayTestSupport.h"
#include "progress/LevelManager.h"

namespace {

using engine::Vector2;
using playtest::PlayFixture;
using tessel::LevelManager;
using tessel::Piece;

// Two levels in one process (the workbench's beside the game's, or a test's): the pieces of one
// move, snap and turn on their own board and palette only.
class TwoBoards : public PlayFixture {
protected:
    void BootTwo(const std::string& name, LevelManager::Mode mode = LevelManager::Mode::BASIC) {
        Boot(name, mode);
        engine::Node* node =
            engine::Templates::Instantiate("Prefabs/Game/Level", level->GetNode()->GetParent());
        ASSERT_TRUE(node);
        // Off to the side, so the pointer only ever reaches the first level.
        node->SetAnchoredPosition({5000.0f, 0.0f});
        other = node->GetComponent<tessel::Level>();
        ASSERT_TRUE(other);
        other->Init();
        other->Load(props, false);
        headless->Step();
        ASSERT_EQ(other->state(), tessel::Level::State::GAME_ON);
    }
    static bool AnyFootprint(const tessel::Board* board) {
        return !board->footprintCells().empty();
    }

    tessel::Level* other = nullptr;
};

TEST_F(TwoBoards, ADraggedPieceShowsItsFootprintAndLandsOnItsOwnBoardOnly) {
    BootTwo("TwoPieces");
    Piece* piece = PieceAt(0);
    PickAndHold(piece, SolutionPosition(piece));
    EXPECT_TRUE(AnyFootprint(Board()));
    EXPECT_FALSE(AnyFootprint(other->board())) << "the other board followed a piece not its own";
    // Announced straight over the other board's cells, in its frame, it still does not snap
    // there.
    Piece::OnDragged.Raise(piece);
    EXPECT_FALSE(AnyFootprint(other->board()));
    Drop();
    Settle();
    EXPECT_EQ(piece->state(), Piece::State::BOARD);
    EXPECT_EQ(Board()->Moves().size(), 1u);
    EXPECT_TRUE(other->board()->Moves().empty());
    EXPECT_EQ(other->pieces()[0]->state(), Piece::State::PALETTE);
    EXPECT_FALSE(other->board()->CanPlace(piece));
}

TEST_F(TwoBoards, APieceTurnsOnlyItsOwnSlot) {
    BootTwo("TwoPiecesTurned", LevelManager::Mode::ROTATION);
    Piece* piece = PieceAt(0);
    Tap(TileAt(piece));
    Settle();
    ASSERT_EQ(piece->rotation(), 1);
    const auto& mine = level->palette()->slots();
    const auto& theirs = other->palette()->slots();
    EXPECT_FLOAT_EQ(mine[0]->GetNode()->GetLocalRotation(), 60.0f);
    EXPECT_FLOAT_EQ(theirs[0]->GetNode()->GetLocalRotation(), 0.0f);
    EXPECT_EQ(other->pieces()[0]->rotation(), 0);
}

}  // namespace
