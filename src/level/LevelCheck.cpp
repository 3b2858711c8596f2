#include "level/LevelCheck.h"

#include <algorithm>
#include <vector>

#include "level/HexGrid.h"
#include "util/Format.h"

namespace tessel {

using engine::Vector2Int;
using engine::Vector3Int;

namespace {
// A shape as cube cells moved so that its smallest cell is the origin, sorted.
std::vector<Vector3Int> Normalised(std::vector<Vector3Int> cells) {
    if (cells.empty()) return cells;
    std::sort(cells.begin(), cells.end());
    const Vector3Int first = cells.front();
    for (Vector3Int& c : cells)
        c = {c.x - first.x, c.y - first.y, c.z - first.z};
    return cells;
}
}  // namespace

std::optional<std::string> LevelCheck::FindProblem(const LevelProperties& level) {
    const BoardProperties& board = level.GetBoard();
    const auto& pieces = level.GetPieces();
    if (board.GetWidth() > MAX_BOARD_WIDTH || board.GetHeight() > MAX_BOARD_HEIGHT) {
        return Format("the board is {0} x {1} cells; a playable board has at most {2} x {3}",
                      board.GetWidth(), board.GetHeight(), MAX_BOARD_WIDTH, MAX_BOARD_HEIGHT);
    }
    if (pieces.empty()) return std::string("the level has no pieces");

    std::vector<std::vector<Vector3Int>> boardShapes(pieces.size());
    int32_t playable = 0;
    for (int32_t x = 0; x < board.GetWidth(); ++x) {
        for (int32_t y = 0; y < board.GetHeight(); ++y) {
            const int32_t code = board.GetCell(x, y);
            if (code == BoardProperties::EMPTY_CELL || code == BoardProperties::LOCKED_CELL)
                continue;
            if (code < 0 || static_cast<size_t>(code) >= pieces.size()) {
                return Format("cell {0},{1} names piece {2}, but the level has {3} pieces", x, y,
                              code, pieces.size());
            }
            if (pieces[static_cast<size_t>(code)].IsFake()) {
                return Format("cell {0},{1} names piece {2}, which is a decoy", x, y, code);
            }
            ++playable;
            boardShapes[static_cast<size_t>(code)].push_back(HexGrid::OffsetToCube({x, y}));
        }
    }

    int32_t tiles = 0;
    bool seenFake = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PieceProperties& piece = pieces[i];
        const auto& offsets = piece.GetTileOffsets();
        if (offsets.empty()) return Format("piece {0} has no tiles", i);
        if (offsets.front() != Vector2Int{0, 0})
            return Format("the first tile of piece {0} is not at its origin 0,0", i);
        if (piece.IsFake()) {
            seenFake = true;
            continue;
        }
        if (seenFake) return Format("piece {0} of the solution comes after a decoy", i);
        tiles += piece.GetTileCount();
        const Vector2Int location = piece.GetLocation();
        std::vector<Vector3Int> shape;
        for (const Vector2Int offset : offsets) {
            const Vector2Int cell = HexGrid::Rotate({location.x + offset.x, location.y + offset.y},
                                                    location, piece.GetRotation());
            shape.push_back(HexGrid::OffsetToCube(cell));
        }
        if (Normalised(shape) != Normalised(boardShapes[i])) {
            return Format(
                "piece {0} ({1} tiles, turned {2} times) does not match its {3} cells on the "
                "board",
                i, piece.GetTileCount(), piece.GetRotation(), boardShapes[i].size());
        }
    }
    if (tiles != playable) {
        return Format("the pieces have {0} tiles but the board has {1} playable cells", tiles,
                      playable);
    }
    return std::nullopt;
}

}  // namespace tessel
