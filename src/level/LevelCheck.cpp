/*
 * Checks a level's pieces against its palette and its recorded solution. Faults() first looks at
 * each piece alone and counts the real ones, then uses that count to test the palette, the cell
 * codes and finally the shapes. It collects messages instead of stopping at the first, so later
 * passes have to skip data that an earlier one found unusable. Shapes are compared by turning a
 * piece's tiles with TurnedCells() and bringing both cell lists to one form with Normalised().
 * NeedsTurns() makes the same comparison with the pieces unturned.
 */
#include "level/LevelCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "level/HexGrid.h"
#include "util/Format.h"

namespace tessel {

using engine::Vector2Int;
using engine::Vector3Int;

namespace {

// Places further out than this are faults, not shapes: turning them would overflow.
constexpr int32_t MAX_PLACE = 1 << 20;

// Both ends are included. The sum of two coordinates that pass is at most 2^21 in size, so adding
// a location and an offset stays well inside int32_t.
bool InRange(Vector2Int v) {
    return v.x >= -MAX_PLACE && v.x <= MAX_PLACE && v.y >= -MAX_PLACE && v.y <= MAX_PLACE;
}

// Cube positions moved so that the least one is the origin: equal for two shapes exactly when
// one is a translation of the other on the grid.
std::vector<Vector3Int> Normalised(const std::vector<Vector2Int>& cells) {
    std::vector<Vector3Int> cubes;
    cubes.reserve(cells.size());
    for (const Vector2Int cell : cells)
        cubes.push_back(HexGrid::OffsetToCube(cell));
    // Sorting makes the order in which cells were listed irrelevant. Cube coordinates are needed
    // because offset steps vary with column parity: cells (1,0),(2,0) and (0,0),(1,-1) differ by
    // different offset steps, yet both become (0,0,0),(1,0,-1).
    std::sort(cubes.begin(), cubes.end());
    if (!cubes.empty()) {
        const Vector3Int least = cubes.front();
        for (Vector3Int& c : cubes)
            c = {c.x - least.x, c.y - least.y, c.z - least.z};
    }
    return cubes;
}

}  // namespace

// Offsets are added to the location component by component, so the shape they describe depends on
// the parity of the location's column. The turn comes after that, on actual palette cells. Nothing
// is range-checked here; Faults() does so before calling.
std::vector<Vector2Int> LevelCheck::TurnedCells(const PieceProperties& piece, int steps) {
    const Vector2Int location = piece.GetLocation();
    std::vector<Vector2Int> cells;
    for (const Vector2Int offset : piece.GetTileOffsets()) {
        const Vector2Int cell{location.x + offset.x, location.y + offset.y};
        cells.push_back(HexGrid::Rotate(cell, location, steps));
    }
    return cells;
}

std::vector<std::string> LevelCheck::Faults(const LevelProperties& level) {
    std::vector<std::string> faults;
    const auto& pieces = level.GetPieces();
    const BoardProperties& board = level.GetBoard();

    if (board.GetWidth() <= 0 || board.GetHeight() <= 0) {
        faults.emplace_back("The level has no board");
    } else if (board.GetWidth() > MAX_BOARD_WIDTH || board.GetHeight() > MAX_BOARD_HEIGHT) {
        faults.push_back(
            Format("The board is {0} x {1} cells, larger than the {2} x {3} the game shows",
                   board.GetWidth(), board.GetHeight(), MAX_BOARD_WIDTH, MAX_BOARD_HEIGHT));
    }
    if (pieces.empty()) faults.emplace_back("The level has no pieces");

    int realCount = 0;
    bool decoySeen = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PieceProperties& piece = pieces[i];
        const auto& offsets = piece.GetTileOffsets();
        // The empty case has to be tested first, because front() on an empty vector is undefined.
        if (offsets.empty()) {
            faults.push_back(Format("Piece {0} has no tiles", i));
        } else if (offsets.front() != Vector2Int{0, 0}) {
            faults.push_back(Format("Piece {0} does not start at offset 0,0", i));
        }
        if (std::set<Vector2Int>(offsets.begin(), offsets.end()).size() != offsets.size())
            faults.push_back(Format("Piece {0} has a tile twice", i));
        if (!InRange(piece.GetLocation()) || !std::all_of(offsets.begin(), offsets.end(), InRange))
            faults.push_back(Format("Piece {0} lies too far out", i));
        if (piece.GetRotation() < 0 || piece.GetRotation() > 5)
            faults.push_back(Format("Piece {0} has rotation {1}", i, piece.GetRotation()));
        // Cell codes index straight into the piece list, so the real pieces must form an unbroken
        // run from 0. With real, decoy, real, realCount stays 1 and piece 2 is reported; the
        // passes below then treat only piece 0 as part of the solution.
        if (piece.IsFake()) {
            decoySeen = true;
        } else if (decoySeen) {
            faults.push_back(Format("Piece {0} of the solution comes after a decoy", i));
        } else {
            ++realCount;
        }
    }

    // The real pieces wait on the palette, each on cells of its own.
    std::map<Vector2Int, int> paletteOwner;
    for (int i = 0; i < realCount; ++i) {
        const PieceProperties& piece = pieces[static_cast<size_t>(i)];
        const Vector2Int location = piece.GetLocation();
        // Already reported above, and the sums below could overflow.
        if (!InRange(location) ||
            !std::all_of(piece.GetTileOffsets().begin(), piece.GetTileOffsets().end(), InRange))
            continue;
        bool outside = false;
        std::set<int> overlapped;
        for (const Vector2Int offset : piece.GetTileOffsets()) {
            const Vector2Int cell{location.x + offset.x, location.y + offset.y};
            if (cell.x < 0 || cell.x >= PALETTE_WIDTH || cell.y < 0 || cell.y >= PALETTE_HEIGHT)
                outside = true;
            // emplace keeps the first owner of a cell. A piece that repeats a tile meets itself
            // here, which is not an overlap, and the set reduces several shared cells to one
            // message per pair of pieces.
            const auto [it, added] = paletteOwner.emplace(cell, i);
            if (!added && it->second != i) overlapped.insert(it->second);
        }
        if (outside)
            faults.push_back(Format("Piece {0} lies outside the {1} x {2} palette", i,
                                    PALETTE_WIDTH, PALETTE_HEIGHT));
        for (const int other : overlapped)
            faults.push_back(Format("Piece {0} overlaps piece {1} on the palette", i, other));
    }

    int playable = 0;
    std::vector<std::vector<Vector2Int>> cellsOf(static_cast<size_t>(realCount));
    for (int32_t r = 0; r < board.GetHeight(); ++r) {
        for (int32_t c = 0; c < board.GetWidth(); ++c) {
            const int32_t code = board.GetCell(c, r);
            if (code == BoardProperties::EMPTY_CELL || code == BoardProperties::LOCKED_CELL)
                continue;
            ++playable;
            // With four real pieces, codes 0 to 3 pass; 4 and up, decoys included, and codes below
            // LOCKED_CELL such as -3 are faults. The test also keeps the index into cellsOf within
            // bounds.
            if (code < 0 || code >= realCount) {
                faults.push_back(
                    Format("Cell {0},{1} holds {2}, not a piece of the solution", c, r, code));
            } else {
                cellsOf[static_cast<size_t>(code)].push_back({c, r});
            }
        }
    }

    // A board without any size has its own message already.
    if (board.GetWidth() > 0 && board.GetHeight() > 0 && playable == 0)
        faults.emplace_back("The board has no playable cell");

    for (int i = 0; i < realCount; ++i) {
        const PieceProperties& piece = pieces[static_cast<size_t>(i)];
        const auto& cells = cellsOf[static_cast<size_t>(i)];
        if (cells.empty()) {
            faults.push_back(Format("Piece {0} covers no cell of the board", i));
        } else if (!InRange(piece.GetLocation()) ||
                   !std::all_of(piece.GetTileOffsets().begin(), piece.GetTileOffsets().end(),
                                InRange)) {
            continue;  // already reported
        } else if (Normalised(TurnedCells(piece, piece.GetRotation())) != Normalised(cells)) {
            faults.push_back(
                Format("Piece {0}, turned by {1}, is not the shape of its {2} cells on the board",
                       i, piece.GetRotation(), cells.size()));
        }
    }
    return faults;
}

// Expects a level for which Faults() is empty, as it does no range checks itself. Shapes are
// compared rather than stored rotations, because a turn may change nothing: a piece of two cells
// turned by 3 steps is the same shape again.
bool LevelCheck::NeedsTurns(const LevelProperties& level) {
    const BoardProperties& board = level.GetBoard();
    std::map<int32_t, std::vector<Vector2Int>> cellsOf;
    for (int32_t r = 0; r < board.GetHeight(); ++r)
        for (int32_t c = 0; c < board.GetWidth(); ++c)
            if (board.GetCell(c, r) >= 0) cellsOf[board.GetCell(c, r)].push_back({c, r});
    const auto& pieces = level.GetPieces();
    // Stops at the first decoy, which relies on the real pieces coming first.
    for (size_t i = 0; i < pieces.size() && !pieces[i].IsFake(); ++i) {
        if (Normalised(TurnedCells(pieces[i], 0)) != Normalised(cellsOf[static_cast<int32_t>(i)]))
            return true;
    }
    return false;
}

}  // namespace tessel
