#include "level/LevelCheck.h"

#include <algorithm>
#include <set>

#include "level/HexGrid.h"
#include "util/Format.h"

namespace tessel {

using engine::Vector2Int;
using engine::Vector3Int;

namespace {

// Places further out than this are faults, not shapes: turning them would overflow.
constexpr int32_t MAX_PLACE = 1 << 20;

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
    std::ranges::sort(cubes);
    if (!cubes.empty()) {
        const Vector3Int least = cubes.front();
        for (Vector3Int& c : cubes)
            c = {c.x - least.x, c.y - least.y, c.z - least.z};
    }
    return cubes;
}

}  // namespace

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

    int realCount = 0;
    bool decoySeen = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PieceProperties& piece = pieces[i];
        const auto& offsets = piece.GetTileOffsets();
        if (offsets.empty()) {
            faults.push_back(Format("Piece {0} has no tiles", i));
        } else if (offsets.front() != Vector2Int{0, 0}) {
            faults.push_back(Format("Piece {0} does not start at offset 0,0", i));
        }
        if (std::set<Vector2Int>(offsets.begin(), offsets.end()).size() != offsets.size())
            faults.push_back(Format("Piece {0} has a tile twice", i));
        if (!InRange(piece.GetLocation()) || !std::ranges::all_of(offsets, InRange))
            faults.push_back(Format("Piece {0} lies too far out", i));
        if (piece.GetRotation() < 0 || piece.GetRotation() > 5)
            faults.push_back(Format("Piece {0} has rotation {1}", i, piece.GetRotation()));
        if (piece.IsFake()) {
            decoySeen = true;
        } else if (decoySeen) {
            faults.push_back(Format("Piece {0} of the solution comes after a decoy", i));
        } else {
            ++realCount;
        }
    }

    std::vector<std::vector<Vector2Int>> cellsOf(static_cast<size_t>(realCount));
    for (int32_t r = 0; r < board.GetHeight(); ++r) {
        for (int32_t c = 0; c < board.GetWidth(); ++c) {
            const int32_t code = board.GetCell(c, r);
            if (code == BoardProperties::EMPTY_CELL || code == BoardProperties::LOCKED_CELL)
                continue;
            if (code < 0 || code >= realCount) {
                faults.push_back(
                    Format("Cell {0},{1} holds {2}, not a piece of the solution", c, r, code));
            } else {
                cellsOf[static_cast<size_t>(code)].push_back({c, r});
            }
        }
    }

    for (int i = 0; i < realCount; ++i) {
        const PieceProperties& piece = pieces[static_cast<size_t>(i)];
        const auto& cells = cellsOf[static_cast<size_t>(i)];
        if (cells.empty()) {
            faults.push_back(Format("Piece {0} covers no cell of the board", i));
        } else if (!InRange(piece.GetLocation()) ||
                   !std::ranges::all_of(piece.GetTileOffsets(), InRange)) {
            continue;  // already reported
        } else if (Normalised(TurnedCells(piece, piece.GetRotation())) != Normalised(cells)) {
            faults.push_back(
                Format("Piece {0}, turned by {1}, is not the shape of its {2} cells on the board",
                       i, piece.GetRotation(), cells.size()));
        }
    }
    return faults;
}

}  // namespace tessel
