#pragma once

#include <cstdint>
#include <vector>

#include "data/JSONNode.h"
#include "engine/JsonFwd.h"

namespace tessel {

// The board of a level: a width x height grid of cell codes. The board also stores the one
// recorded solution: every playable cell names the piece that covers it.
class BoardProperties {
public:
    // Cell codes below 0; a code n >= 0 is a playable cell covered by piece n.
    static constexpr int32_t EMPTY_CELL = -1;   // nothing drawn, nothing placed
    static constexpr int32_t LOCKED_CELL = -2;  // drawn locked, never covered
    // Files asking for more cells than this are refused instead of allocated.
    static constexpr int64_t MAX_CELL_COUNT = 1 << 16;

    // 1 x 1 with the single cell 0.
    BoardProperties();
    // width x height (each raised to at least 1), every cell `fill`.
    BoardProperties(int32_t width, int32_t height, int32_t fill = EMPTY_CELL);
    // Reads a board object; throws DecodeError for a board too large to hold.
    explicit BoardProperties(const JSONNode& json);

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    // Keeps the cells both sizes share; new cells are EMPTY_CELL.
    void SetSize(int32_t width, int32_t height);

    bool Contains(int32_t col, int32_t row) const {
        return col >= 0 && col < m_width && row >= 0 && row < m_height;
    }
    // EMPTY_CELL outside the grid.
    int32_t GetCell(int32_t col, int32_t row) const {
        return Contains(col, row) ? m_cells[Index(col, row)] : EMPTY_CELL;
    }
    // Ignored outside the grid.
    void SetCell(int32_t col, int32_t row, int32_t code) {
        if (Contains(col, row)) m_cells[Index(col, row)] = code;
    }
    // Column by column, rows in order within a column: cell (c, r) is element c x height + r.
    const std::vector<int32_t>& GetCells() const { return m_cells; }

    // Cells that are neither absent nor locked.
    int32_t PlayableCellCount() const;

    // {"width", "height", "cells"}; the cells row by row (column c, row r is c + width x r).
    engine::Json Serialize() const;
    // Replaces the board with the one in `json`: sizes raised to at least 1, cells missing from
    // a short array absent. Throws DecodeError (and changes nothing) for a board too large.
    void Deserialize(const JSONNode& json);

    bool operator==(const BoardProperties&) const = default;

private:
    size_t Index(int32_t col, int32_t row) const {
        return static_cast<size_t>(col) * static_cast<size_t>(m_height) + static_cast<size_t>(row);
    }

    int32_t m_width = 1;
    int32_t m_height = 1;
    std::vector<int32_t> m_cells;
};

}  // namespace tessel
