#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "generator/LevelGeneratorParams.h"
#include "generator/LevelGeneratorStats.h"
#include "level/BoardProperties.h"

namespace tessel {

// Makes the board of a generated level together with its solution: draws the piece sizes,
// grows a blob from a seed shape, shaves its rim until the playable cells match the pieces,
// may lock one inner cell (and its mirror), trims the empty margin and cuts the playable cells
// into pieces by random walks.
//
// Every random draw goes through the engine's shared generator in a fixed order, so the same
// seed and parameters give the same board. The steps are public so each can be checked alone.
class BoardGenerator {
public:
    // A playable cell not yet given to a piece; exists only while generating.
    static constexpr int32_t PLAYABLE_PIECE = -3;
    static constexpr int32_t EMPTY_CELL = BoardProperties::EMPTY_CELL;
    static constexpr int32_t LOCKED_CELL = BoardProperties::LOCKED_CELL;
    // Step limit of each loop of the layout stage.
    static constexpr int LAYOUT_GENERATION_MAX_ITERATIONS = 100;
    // Attempts to cut the layout into pieces.
    static constexpr int PIECE_ASSIGNMENT_MAX_ITERATIONS = 1000;
    // Seed shapes as (column, row) displacements from the grid's centre cell, plain additions.
    static const std::array<std::vector<engine::Vector2Int>, 19> DILATION_SEEDS;

    // The working grid, column by column: cell (c, r) is element c x height + r.
    struct Grid {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<int32_t> cells;

        Grid() = default;
        Grid(int32_t w, int32_t h, int32_t fill = EMPTY_CELL);
        bool Contains(int32_t col, int32_t row) const {
            return col >= 0 && col < width && row >= 0 && row < height;
        }
        int32_t& At(int32_t col, int32_t row) { return cells[Index(col, row)]; }
        int32_t At(int32_t col, int32_t row) const { return cells[Index(col, row)]; }
        size_t Index(int32_t col, int32_t row) const {
            return static_cast<size_t>(col) * static_cast<size_t>(height) +
                   static_cast<size_t>(row);
        }
        bool operator==(const Grid&) const = default;
    };

    // A board and its solution, or nothing when this attempt failed. Fills the board figures
    // of `stats`.
    std::optional<BoardProperties> Generate(const LevelGeneratorParams& params,
                                            LevelGeneratorStats& stats) const;

    // --- the steps ---

    // Piece count and one size per piece; at most one single-tile piece unless the largest
    // size allowed is 1.
    static std::vector<int32_t> GeneratePieceSizes(const LevelGeneratorParams& params);
    // The board's shape, with the sizes matched to its playable cells exactly; trims the grid.
    static bool GenerateLayout(Grid& grid, std::vector<int32_t>& sizes,
                               const LevelGeneratorParams& params, LevelGeneratorStats& stats);
    static void SeedCells(Grid& grid, bool horizontalSymmetry, bool verticalSymmetry,
                          LevelGeneratorStats& stats);
    // Sets the cell and its mirrors; nothing at all when the cell is outside the grid.
    static void SetCell(int32_t value, Grid& grid, int32_t col, int32_t row,
                        bool horizontalSymmetry, bool verticalSymmetry);
    // Grows the playable cells by one ring.
    static void Dilate(Grid& grid);
    // Removes one rim cell (with its mirrors) without changing the number of islands; false
    // when no cell may go.
    static bool Shave(Grid& grid, bool horizontalSymmetry, bool verticalSymmetry);
    static bool AddLockedCell(Grid& grid, bool horizontalSymmetry, bool verticalSymmetry);
    // Cuts the empty margin, keeping every column's parity.
    static void Trim(Grid& grid);
    static bool AssignPieces(Grid& grid, std::vector<int32_t>& sizes);
    static bool AssignPiece(Grid& grid, int32_t index, int32_t size);
    static bool AllCellsAssigned(const Grid& grid);
    // Cells that are neither empty nor locked.
    static int32_t PlayableCellCount(const Grid& grid);
    // Connected groups of unassigned playable cells.
    static int32_t IslandCount(const Grid& grid);
    static int32_t LockedCount(const Grid& grid);
    static int32_t GetTotalTileCount(const std::vector<int32_t>& sizes);

    static BoardProperties ToBoard(const Grid& grid);
};

}  // namespace tessel
