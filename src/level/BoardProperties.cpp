/*
 * Holds the level's grid and converts it between two cell orders: column by column in memory, row
 * by row in JSON. Reading and writing therefore go through GetCell() and SetCell() instead of
 * copying the array. SetSize() and Deserialize() fill a separate board and move it into place at
 * the end.
 */
#include "level/BoardProperties.h"

#include <algorithm>

#include "data/JSONUtils.h"
#include "engine/Json.h"
#include "util/Format.h"

namespace tessel {

BoardProperties::BoardProperties() : m_cells{0} {}

BoardProperties::BoardProperties(int32_t width, int32_t height, int32_t fill)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)) {
    m_cells.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), fill);
}

BoardProperties::BoardProperties(const JSONNode& json) {
    Deserialize(json);
}

void BoardProperties::SetSize(int32_t width, int32_t height) {
    // The index of a cell depends on the height, so resizing the vector in place would misplace
    // cells: going from 2 x 2 to 2 x 3 moves cell (1, 0) from element 2 to element 3.
    BoardProperties resized(width, height);
    for (int32_t c = 0; c < std::min(m_width, resized.m_width); ++c) {
        for (int32_t r = 0; r < std::min(m_height, resized.m_height); ++r)
            resized.SetCell(c, r, GetCell(c, r));
    }
    *this = std::move(resized);
}

int32_t BoardProperties::PlayableCellCount() const {
    return static_cast<int32_t>(std::count_if(m_cells.begin(), m_cells.end(), [](int32_t code) {
        return code != EMPTY_CELL && code != LOCKED_CELL;
    }));
}

engine::Json BoardProperties::Serialize() const {
    engine::Json cells = engine::Json::array();
    for (int32_t r = 0; r < m_height; ++r) {
        for (int32_t c = 0; c < m_width; ++c)
            cells.push_back(GetCell(c, r));
    }
    engine::Json json = engine::Json::object();
    json["width"] = m_width;
    json["height"] = m_height;
    json["cells"] = std::move(cells);
    return json;
}

void BoardProperties::Deserialize(const JSONNode& json) {
    const int32_t width = std::max(json["width"].AsInt(), 1);
    const int32_t height = std::max(json["height"].AsInt(), 1);
    // Multiplied in 64 bits, since 65536 x 65536 would overflow an int32_t. The test precedes the
    // allocation below.
    if (static_cast<int64_t>(width) * height > MAX_CELL_COUNT) {
        throw DecodeError(Format("A board of {0} x {1} cells is too large", width, height));
    }
    BoardProperties board(width, height);
    const JSONNode cells = json["cells"];
    const size_t count = cells.IsArray() ? cells.Count() : 0;
    for (int32_t r = 0; r < height; ++r) {
        for (int32_t c = 0; c < width; ++c) {
            const size_t i = static_cast<size_t>(c) + static_cast<size_t>(width) * r;
            // Surplus entries in the file are never read, and missing ones keep the EMPTY_CELL
            // fill.
            if (i < count) board.SetCell(c, r, cells[i].AsInt());
        }
    }
    *this = std::move(board);
}

}  // namespace tessel
