/*
 * Breaks a sound hand-made level in one way at a time and looks for the matching text among the
 * faults that LevelCheck returns. A separate test pins down how a piece's shown tiles turn into
 * cells, the step on which the shape comparison rests. Together they fix the meaning of a piece's
 * rotation: the number of counter-clockwise steps that take it from its shown position to its
 * place on the board.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level/LevelCheck.h"

using engine::Vector2Int;
using tessel::BoardProperties;
using tessel::LevelCheck;
using tessel::LevelProperties;
using tessel::PieceProperties;

namespace {

// Board (row by row):  0  0  1
//                     -1 -2  1
// Piece 0 is a tile and its lower-right neighbour; piece 1 a vertical pair shown turned one
// step back (a tile and its lower-left neighbour); piece 2 a decoy.
LevelProperties SoundLevel() {
    BoardProperties board(3, 2);
    // Written row first to look like the board, while SetCell takes the column first.
    const int cells[2][3] = {{0, 0, 1}, {-1, -2, 1}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            board.SetCell(c, r, cells[r][c]);
    return LevelProperties("hand-made", board,
                           {PieceProperties(3, {2, 3}, 0, false, {{0, 0}, {1, 0}}),
                            PieceProperties(5, {8, 2}, 1, false, {{0, 0}, {-1, 0}}),
                            PieceProperties(9, {12, 3}, 0, true, {{0, 0}, {0, 1}})});
}

TEST(LevelCheck, FindsEveryKindOfFault) {
    struct Case {
        const char* what;
        std::function<void(LevelProperties&)> change;
        const char* fault;  // null: sound
    };
    auto piece = [](LevelProperties& l, int i) -> PieceProperties& {
        return l.GetPieces()[static_cast<size_t>(i)];
    };
    const Case cases[] = {
        {"as made", [](LevelProperties&) {}, nullptr},
        {"the odd-column form on an odd column",
         [&](LevelProperties& l) {
             // Offsets are column and row differences read from the piece's own column. From odd
             // column 3 the lower-right neighbour is (4, 4), so the same shape needs offset (1, 1)
             // instead of (1, 0).
             piece(l, 0).SetLocation({3, 3});
             piece(l, 0).SetTileOffsets({{0, 0}, {1, 1}});
         },
         nullptr},
        {"the even form on an odd column",
         [&](LevelProperties& l) {
             // With the offsets left at (1, 0), the second tile is (4, 3), which is the
             // upper-right neighbour of (3, 3) and so a different shape.
             piece(l, 0).SetLocation({3, 3});
         },
         "Piece 0, turned by 0, is not the shape of its 2 cells"},
        {"not turned", [&](LevelProperties& l) { piece(l, 1).SetRotation(0); },
         "Piece 1, turned by 0, is not the shape"},
        {"turned too far", [&](LevelProperties& l) { piece(l, 1).SetRotation(2); },
         "Piece 1, turned by 2"},
        {"out of range turn", [&](LevelProperties& l) { piece(l, 1).SetRotation(7); },
         "Piece 1 has rotation 7"},
        {"first tile not at the origin",
         [&](LevelProperties& l) {
             piece(l, 0).SetTileOffsets({{1, 0}, {0, 0}});
         },
         "Piece 0 does not start at offset 0,0"},
        {"a tile twice",
         [&](LevelProperties& l) {
             piece(l, 0).SetTileOffsets({{0, 0}, {0, 0}});
         },
         "Piece 0 has a tile twice"},
        {"no tiles", [&](LevelProperties& l) { piece(l, 2).SetTileOffsets({}); },
         "Piece 2 has no tiles"},
        {"decoy first", [](LevelProperties& l) { std::swap(l.GetPieces()[0], l.GetPieces()[2]); },
         "Piece 1 of the solution comes after a decoy"},
        {"a cell of the decoy", [](LevelProperties& l) { l.GetBoard().SetCell(0, 1, 2); },
         "Cell 0,1 holds 2, not a piece of the solution"},
        {"an unknown code", [](LevelProperties& l) { l.GetBoard().SetCell(0, 1, -3); },
         "Cell 0,1 holds -3"},
        {"a piece with no cells",
         [](LevelProperties& l) {
             // Inserted before the decoy, so the order stays valid and the decoy becomes piece 3.
             // No cell holds 2, which is the one thing wrong with the new piece.
             l.GetPieces().insert(l.GetPieces().begin() + 2, PieceProperties());
         },
         "Piece 2 covers no cell of the board"},
        {"a place too far out",
         [&](LevelProperties& l) {
             // Adding this offset to column 2 would overflow a 32-bit int, so the distance has to
             // be refused before any cell is computed.
             piece(l, 0).SetTileOffsets({{0, 0}, {2147483647, 0}});
         },
         "Piece 0 lies too far out"},
        {"a cell given to the other piece",
         [](LevelProperties& l) { l.GetBoard().SetCell(1, 0, 1); },
         "Piece 0, turned by 0, is not the shape of its 1 cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new level for each case keeps one change from leaking into the next.
        LevelProperties level = SoundLevel();
        c.change(level);
        const auto faults = LevelCheck::Faults(level);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        // One change may raise several faults, so a match on part of any of them is enough.
        bool found = false;
        for (const std::string& fault : faults)
            found = found || fault.find(c.fault) != std::string::npos;
        EXPECT_TRUE(found) << (faults.empty() ? "no fault" : faults.front());
    }
}

TEST(LevelCheck, TurnedCellsTurnAboutTheFirstTile) {
    const PieceProperties piece(0, {8, 2}, 1, false, {{0, 0}, {-1, 0}});
    // (7, 2) is the lower-left neighbour of (8, 2), direction 4. One step makes it direction 5,
    // straight down, which is (8, 3) in the next check.
    EXPECT_EQ(LevelCheck::TurnedCells(piece, 0), (std::vector<Vector2Int>{{8, 2}, {7, 2}}));
    EXPECT_EQ(LevelCheck::TurnedCells(piece, 1), (std::vector<Vector2Int>{{8, 2}, {8, 3}}));
    EXPECT_EQ(LevelCheck::TurnedCells(piece, 6), LevelCheck::TurnedCells(piece, 0));
}

}  // namespace
