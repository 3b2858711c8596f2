#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "level/Move.h"

namespace tessel {

class BoardProperties;
class LevelProperties;
class PieceProperties;

// The level in play as plain cells: which board cells take tiles, the pieces with their shapes
// in all six turns, and which piece lies where. Every placing rule of the game lives here; the
// board, the pieces and the palette only turn pixels into moves and draw the outcome, and the
// bot, the hints and the difficulty rating work on this alone.
//
// What never changes during play (cells, shapes) is shared between copies, so a copy costs the
// two small arrays of what is placed where.
class PuzzleModel {
public:
    static constexpr int32_t NO_PIECE = -1;

    // An empty 0 x 0 level without pieces.
    PuzzleModel();
    // `turnsAllowed`: pieces may be laid in any of their six turns (rotation levels); otherwise
    // only in their palette shape.
    PuzzleModel(const BoardProperties& board, const std::vector<PieceProperties>& pieces,
                bool turnsAllowed);
    PuzzleModel(const LevelProperties& level, bool turnsAllowed);

    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    bool TurnsAllowed() const { return m_layout->turnsAllowed; }
    bool Contains(engine::Vector2Int cell) const {
        return static_cast<uint32_t>(cell.x) < static_cast<uint32_t>(m_width) &&
               static_cast<uint32_t>(cell.y) < static_cast<uint32_t>(m_height);
    }
    // A cell that takes a tile: on the board, neither absent nor locked.
    bool IsPlayable(engine::Vector2Int cell) const;
    bool IsLocked(engine::Vector2Int cell) const;
    // The cell's code in the level file: the piece covering it in the solution, or the
    // board's EMPTY_CELL / LOCKED_CELL (EMPTY_CELL outside).
    int32_t SolutionAt(engine::Vector2Int cell) const;
    // The playable cells, column by column.
    const std::vector<engine::Vector2Int>& PlayableCells() const { return m_layout->playable; }

    int32_t PieceCount() const { return static_cast<int32_t>(m_layout->pieces.size()); }
    bool IsDecoy(int32_t piece) const { return Shape(piece).decoy; }
    int32_t TileCount(int32_t piece) const { return Shape(piece).tileCount; }
    // The turn that fits the piece's cells of the solution.
    int32_t SolutionTurns(int32_t piece) const { return Shape(piece).solutionTurns; }
    // Steps from the first tile to each tile, for the first tile on a cell of the given column
    // parity (0 even, 1 odd), turned `turns`; tile order, the first (0, 0).
    std::span<const engine::Vector2Int> TileSteps(int32_t piece, int32_t turns,
                                                  int32_t parity) const;

    // The cells the move's tiles lie on, in tile order, whether or not they are free or on
    // the board. `out` is cleared first.
    void CoveredCells(const Move& move, std::vector<engine::Vector2Int>& out) const;
    // The move lays a piece that is not yet placed, in a turn the level allows, with every
    // tile on a free playable cell.
    bool CanPlace(const Move& move) const;
    // Lays the piece when CanPlace allows it; otherwise changes nothing and returns false.
    bool Place(const Move& move);
    // Takes the piece off the board; nothing when it is not there.
    void Remove(int32_t piece);
    // Takes every piece off.
    void Clear();
    // Every playable cell is covered.
    bool IsSolved() const { return m_freeCount == 0; }
    int32_t FreeCellCount() const { return m_freeCount; }

    // The piece covering a cell, or NO_PIECE.
    int32_t PieceAt(engine::Vector2Int cell) const;
    bool IsPlaced(int32_t piece) const { return PlacedFlag(piece); }
    // How the piece was laid; nothing when it is not on the board or was laid by PlaceSolution.
    std::optional<Move> Placement(int32_t piece) const;
    // The piece lies exactly on its own cells of the solution.
    bool IsPieceInSolution(int32_t piece) const;

    // The move that lays a real piece on its cells of the solution in its solution turn;
    // nothing for a decoy or when the level file's shape does not match its cells.
    std::optional<Move> SolutionMove(int32_t piece) const;
    // Lays a real piece on its cells of the solution (a piece already on one of them is taken
    // off first). Works for a level file whose shape does not match, so a solved level always
    // shows solved. False for a decoy or a piece without cells.
    bool PlaceSolution(int32_t piece);

private:
    struct PieceShape {
        int32_t tileCount = 0;
        int32_t solutionTurns = 0;
        bool decoy = false;
        // [turns][parity] blocks of tileCount steps.
        std::vector<engine::Vector2Int> steps;
    };
    struct Layout {
        int32_t width = 0;
        int32_t height = 0;
        bool turnsAllowed = false;
        std::vector<int32_t> codes;  // column by column
        std::vector<engine::Vector2Int> playable;
        std::vector<PieceShape> pieces;
        int32_t playableCount = 0;
    };
    // What a cell holds during play.
    static constexpr int16_t FREE = -1;
    static constexpr int16_t BLOCKED = -2;  // absent or locked

    const PieceShape& Shape(int32_t piece) const {
        return m_layout->pieces[static_cast<size_t>(piece)];
    }
    bool ValidPiece(int32_t piece) const { return piece >= 0 && piece < PieceCount(); }
    bool PlacedFlag(int32_t piece) const {
        return ValidPiece(piece) && m_placed[static_cast<size_t>(piece)].piece != NO_PIECE;
    }
    size_t Index(engine::Vector2Int cell) const {
        return static_cast<size_t>(cell.x * m_height + cell.y);
    }
    // Every tile of the steps from `cell` on a free playable cell.
    bool Fits(engine::Vector2Int cell, std::span<const engine::Vector2Int> steps) const;
    void Build(const BoardProperties& board, const std::vector<PieceProperties>& pieces,
               bool turnsAllowed);

    std::shared_ptr<const Layout> m_layout;
    int32_t m_width = 0;  // the layout's, kept here for the hot loops
    int32_t m_height = 0;
    std::vector<int16_t> m_owner;  // per cell: the piece on it, FREE or BLOCKED
    // Per piece: its move, piece NO_PIECE when off the board. A piece laid by PlaceSolution
    // keeps piece set and turns -1.
    std::vector<Move> m_placed;
    int32_t m_freeCount = 0;
};

}  // namespace tessel
