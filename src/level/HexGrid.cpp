/*
 * Works out pixel positions, neighbours, rotations and spirals of hexagonal cells. Pixel and
 * neighbour lookups stay in offset coordinates and correct for column parity; sums, turns and
 * rings are done in cube coordinates, where a step means the same in any column, and converted
 * back at the end. GetSpiral converts what CubeSpiral joins from the loops of CubeRing. No state
 * is kept between calls.
 */
#include "level/HexGrid.h"

#include <cstdlib>

namespace tessel {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3Int;

Vector2 HexGrid::GetPixelPosition(int32_t col, int32_t row, bool shift) {
    // From an odd column the next odd column is level, so the half cell must go up for the same
    // row: (1, 0) gives row -1 and y = 94 - 47 = 47.
    if (shift && Parity(col) == 1) --row;
    return {CELL_DX * static_cast<float>(col),
            -CELL_DY * static_cast<float>(row) - HALF_DY * static_cast<float>(Parity(col))};
}

Vector2 HexGrid::GetCenteredPixelPosition(int32_t col, int32_t row, int32_t colCount,
                                          int32_t rowCount) {
    const float x =
        CELL_DX * static_cast<float>(col) - CELL_DX * static_cast<float>(colCount - 1) * 0.5f;
    const float y = (static_cast<float>(rowCount - 1) * CELL_DY - HALF_DY) * 0.5f -
                    HALF_DY * static_cast<float>(Parity(col)) - CELL_DY * static_cast<float>(row);
    return {x, y};
}

Vector3Int HexGrid::GetNeighbor(Vector3Int pos, int32_t index) {
    return pos + CUBE_NEIGHBOR_OFFSET[Direction(index)];
}

std::vector<Vector2Int> HexGrid::GetNeighbors(int32_t col, int32_t row, int32_t minX, int32_t maxX,
                                              int32_t minY, int32_t maxY) {
    const NeighborList list = GetNeighborList(col, row, minX, maxX, minY, maxY);
    return {list.begin(), list.end()};
}

HexGrid::NeighborList HexGrid::GetNeighborList(int32_t col, int32_t row, int32_t minX, int32_t maxX,
                                               int32_t minY, int32_t maxY) {
    NeighborList list;
    for (const Vector2Int step : NEIGHBOR_OFFSET[static_cast<size_t>(Parity(col))]) {
        const Vector2Int n{col + step.x, row + step.y};
        // Upper bounds are exclusive and count grows only for accepted cells, so the list has no
        // gaps. Cell (0, 0) of a 9 x 9 area keeps just (1, 0) and (0, 1).
        if (n.x >= minX && n.x < maxX && n.y >= minY && n.y < maxY)
            list.cells[static_cast<size_t>(list.count++)] = n;
    }
    return list;
}

Vector2Int HexGrid::AddOffset(Vector2Int a, Vector2Int b) {
    return CubeToOffset(OffsetToCube(a) + OffsetToCube(b));
}

Vector2Int HexGrid::SubtractOffset(Vector2Int a, Vector2Int b) {
    return CubeToOffset(OffsetToCube(a) - OffsetToCube(b));
}

Vector2Int HexGrid::Rotate(Vector2Int pos, Vector2Int pivot, int32_t num) {
    const Vector3Int c = OffsetToCube(pivot);
    const auto [x, y, z] = OffsetToCube(pos) - c;
    Vector3Int v;
    // The remainder is taken before abs, so the lowest int32_t cannot overflow. The sign is
    // dropped: -1 turns the same way as 1. One turn takes the step (1, -1, 0) to (1, 0, -1),
    // direction 0 to direction 1.
    switch (std::abs(num % 6)) {
        case 1:
            v = {-y, -z, -x};
            break;
        case 2:
            v = {z, x, y};
            break;
        case 3:
            v = {-x, -y, -z};
            break;
        case 4:
            v = {y, z, x};
            break;
        case 5:
            v = {-z, -x, -y};
            break;
        default:
            v = {x, y, z};
            break;
    }
    return CubeToOffset(c + v);
}

std::vector<Vector3Int> HexGrid::CubeRing(Vector3Int center, int32_t radius, int32_t direction) {
    std::vector<Vector3Int> ring;
    // Also keeps a negative radius from becoming a huge size in reserve.
    if (radius <= 0) return ring;
    ring.reserve(static_cast<size_t>(6 * radius));
    const Vector3Int start = CUBE_NEIGHBOR_OFFSET[Direction(direction)];
    Vector3Int cube = center + start * radius;
    for (int side = 0; side < 6; ++side) {
        for (int step = 0; step < radius; ++step) {
            // Stored before stepping, so the start is included; the six sides add up to zero, so
            // the closing return to it is not stored again.
            ring.push_back(cube);
            cube = GetNeighbor(cube, side);
        }
    }
    return ring;
}

std::vector<Vector3Int> HexGrid::CubeSpiral(Vector3Int center, int32_t radius, int32_t direction) {
    // A radius of zero or less leaves just the center.
    std::vector<Vector3Int> spiral{center};
    for (int32_t r = 1; r <= radius; ++r) {
        const std::vector<Vector3Int> ring = CubeRing(center, r, direction);
        spiral.insert(spiral.end(), ring.begin(), ring.end());
    }
    return spiral;
}

std::vector<Vector2Int> HexGrid::GetSpiral(int32_t col, int32_t row, int32_t radius,
                                           int32_t direction) {
    const std::vector<Vector3Int> cubes = CubeSpiral(OffsetToCube({col, row}), radius, direction);
    std::vector<Vector2Int> cells;
    cells.reserve(cubes.size());
    for (const Vector3Int& cube : cubes)
        cells.push_back(CubeToOffset(cube));
    return cells;
}

}  // namespace tessel
