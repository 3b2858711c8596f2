#include "generator/BoardGenerator.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <type_traits>

#include "engine/Random.h"
#include "level/HexGrid.h"
#include "util/Utils.h"

namespace tessel {

using engine::Random;
using engine::Vector2Int;

const std::array<std::vector<Vector2Int>, 19> BoardGenerator::DILATION_SEEDS = {{
    {{0, 1}, {0, 0}},
    {{-1, 0}, {0, 0}, {1, 0}},
    {{-1, 0}, {0, 0}, {0, -1}},
    {{-1, -1}, {0, 0}, {0, 1}},
    {{-1, -1}, {0, 0}, {1, -1}},
    {{-1, -1}, {0, 0}, {-1, 0}},
    {{-2, 0}, {2, 0}, {-2, 1}, {2, -1}},
    {{-1, -2}, {-2, -1}, {1, 2}, {1, 1}},
    {{1, -2}, {-1, 2}},
    {{0, 0}, {2, -2}, {2, -1}},
    {{0, 0}, {0, 1}, {1, 0}, {1, -1}},
    {{0, 0}, {0, 1}, {1, 0}, {-1, 0}},
    {{0, -2}, {0, -1}, {0, 0}, {0, 1}, {3, -2}, {2, -1}, {1, -1}, {-1, -1}, {-2, 0}, {-3, 0}},
    {{0, -2}, {0, -1}, {0, 0}, {0, 1}, {-3, -2}, {-2, -1}, {-1, -1}, {1, -1}, {2, 0}, {3, 0}},
    {{-3, -1},
     {-3, 0},
     {-2, -1},
     {-2, 1},
     {-1, -2},
     {-1, 1},
     {0, -2},
     {0, 2},
     {1, -2},
     {1, 1},
     {2, -1},
     {2, 1},
     {3, -1},
     {3, 0}},
    {{-1, -1}, {-1, 0}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}},
    {{-3, 0}, {-2, 0}, {-1, -1}, {0, 0}, {1, 0}, {2, 0}, {3, -1}},
    {{-2, -2}, {-2, -1}, {-1, -2}, {0, -1}, {-2, 0}, {-1, -1}, {0, 0},
     {1, -1},  {2, 0},   {-2, 1},  {-1, 0}, {0, 1},  {1, 0},   {2, 1},
     {3, 0},   {-2, 2},  {-1, 1},  {0, 2},  {1, 1},  {-2, 3},  {-1, 2}},
    {{2, -2}, {2, -1}, {1, -2}, {0, -1}, {2, 0}, {1, -1}, {0, 0}, {-1, -1}, {-2, 0}, {2, 1}, {1, 0},
     {0, 1},  {-1, 0}, {-2, 1}, {-3, 0}, {2, 2}, {1, 1},  {0, 2}, {-1, 1},  {2, 3},  {1, 2}},
}};

namespace {

// One past an inclusive upper bound, without overflowing.
int32_t PastEnd(int32_t max) {
    return max == std::numeric_limits<int32_t>::max() ? max : max + 1;
}

bool IsPlayable(int32_t value) {
    return value != BoardGenerator::EMPTY_CELL && value != BoardGenerator::LOCKED_CELL;
}

HexGrid::NeighborList Neighbors(const BoardGenerator::Grid& grid, int32_t col, int32_t row) {
    return HexGrid::GetNeighborList(col, row, 0, grid.width, 0, grid.height);
}

// A neighbour as seen from its cell: the column step and the row step, each -1, 0 or 1, as
// one number 0..8 (column major, 4 is the cell itself).
constexpr uint32_t SELF = 4;

// The neighbours of an inner cell of each column parity in direction order, as numbers 0..8.
const std::array<std::array<uint8_t, 6>, 2>& DirectionOrder() {
    static const std::array<std::array<uint8_t, 6>, 2> order = [] {
        std::array<std::array<uint8_t, 6>, 2> o{};
        for (int32_t parity = 0; parity < 2; ++parity) {
            const int32_t col = 2 + parity, row = 2;
            size_t k = 0;
            for (const Vector2Int n : HexGrid::GetNeighborList(col, row, 0, 5, 0, 5)) {
                if (k < 6) {
                    o[static_cast<size_t>(parity)][k++] =
                        static_cast<uint8_t>(3 * (n.x - col + 1) + (n.y - row + 1));
                }
            }
        }
        return o;
    }();
    return order;
}

// For a grid height: for each set of free near cells (bit g for near cell g) with the column
// parity in the SELF bit, how many of them are neighbours, and where each lies, in direction
// order, counted from the cell one column left and one row up. Packed as: bits 0..7 the
// shift that picks this count's choice out of a walk's draw (see ChoiceShifts), then from bit 8
// one byte per choice, and the count from bit 56. Zero when no neighbour is free.
const std::array<uint64_t, 512>& ChoicesFor(int32_t height) {
    thread_local std::array<std::unique_ptr<std::array<uint64_t, 512>>, 16> byHeight;
    auto& slot = byHeight[static_cast<size_t>(height)];
    if (!slot) {
        slot = std::make_unique<std::array<uint64_t, 512>>();
        const auto& order = DirectionOrder();
        for (uint32_t set = 0; set < 512; ++set) {
            const auto& directions = order[(set >> SELF) & 1u];
            uint64_t packed = 0, count = 0;
            for (const uint8_t g : directions) {
                if (!((set >> g) & 1u)) continue;
                const uint64_t at =
                    static_cast<uint64_t>(g / 3) * static_cast<uint64_t>(height) + g % 3;
                packed |= at << (8 + 8 * count++);
            }
            (*slot)[set] = count == 0 ? 0 : packed | (8 * (count - 1)) | count << 56;
        }
    }
    return *slot;
}

// For one draw, the shift to each count's choice in a ChoicesFor entry, one byte per count:
// the choice the engine's Range(0, count) would make, without waiting for the count.
inline uint64_t ChoiceShifts(uint32_t draw) {
    const uint64_t d = draw;
    // Choice k of count c as 8 + 8 k in byte c - 1; a count of 1 always takes choice 0.
    return 0x080808080808u + (((d * 2) >> 32) << 11) + (((d * 3) >> 32) << 19) +
           (((d * 4) >> 32) << 27) + (((d * 5) >> 32) << 35) + (((d * 6) >> 32) << 43);
}

// The hex neighbours of a set of cells of a grid of at most 64 cells, as bits in the grid's
// column order: one shift per direction and column parity, with the rows and columns that
// would wrap masked off.
struct BitNeighbors {
    uint64_t all = 0, even = 0, odd = 0, top = 0, bottom = 0;
    int h = 0;

    BitNeighbors() = default;
    explicit BitNeighbors(const BoardGenerator::Grid& grid) : h(grid.height) {
        for (int32_t c = 0; c < grid.width; ++c) {
            for (int32_t r = 0; r < grid.height; ++r) {
                const uint64_t bit = uint64_t{1} << grid.Index(c, r);
                all |= bit;
                (c % 2 == 0 ? even : odd) |= bit;
                if (r == 0) top |= bit;
                if (r == grid.height - 1) bottom |= bit;
            }
        }
    }
    uint64_t Of(uint64_t s) const {
        const auto hs = static_cast<unsigned>(h);
        const uint64_t e = s & even, o = s & odd;
        uint64_t n = (s & ~top) >> 1 | (s & ~bottom) << 1;     // up, down
        n |= e << hs | o >> hs;                                // right, left: same row
        n |= e >> hs | o << hs;                                // the other halves of both sides
        n |= (e & ~top) << (hs - 1) | (e & ~top) >> (hs + 1);  // upper right, upper left
        n |= (o & ~bottom) << (hs + 1) | (o & ~bottom) >> (hs - 1);  // lower right, lower left
        return n & all;
    }
};

// For every cell of a grid, its neighbours inside the grid in direction order, as indices.
// Rows missing neighbours are filled up with the index one past the last cell, a cell that
// is never free, so walks can test all six without a count.
//
// Grids of fewer than 64 cells and 3..15 rows also get, per cell, the near cells that are
// neighbours inside the grid (and the column parity in the SELF bit): their walks read the six
// neighbours out of the free-cell word in a few shifts.
struct NeighborTable {
    std::vector<std::array<int32_t, 6>> cells;
    std::vector<int8_t> counts;
    bool nearCells = false;
    std::array<uint16_t, 64> near{};
    const std::array<uint64_t, 512>* choices = nullptr;
    // Grids of at most 64 cells and two rows or more count their islands in bits.
    bool islandBits = false;
    BitNeighbors islandNeighbors;

    explicit NeighborTable(const BoardGenerator::Grid& grid)
        : counts(grid.cells.size(), 0),
          islandBits(grid.height >= 2 && grid.cells.size() <= 64),
          islandNeighbors(islandBits ? BitNeighbors(grid) : BitNeighbors()) {
        std::array<int32_t, 6> none;
        none.fill(static_cast<int32_t>(grid.cells.size()));
        cells.assign(grid.cells.size(), none);
        nearCells = grid.cells.size() < 64 && grid.height >= 3 && grid.height <= 15;
        const auto& order = DirectionOrder();
        for (int32_t c = 0; c < grid.width; ++c) {
            for (int32_t r = 0; r < grid.height; ++r) {
                const size_t i = grid.Index(c, r);
                const auto& directions = order[static_cast<size_t>(c & 1)];
                size_t next = 0;
                uint16_t bits = static_cast<uint16_t>((c & 1) << SELF);
                for (const Vector2Int n : Neighbors(grid, c, r)) {
                    cells[i][static_cast<size_t>(counts[i]++)] =
                        static_cast<int32_t>(grid.Index(n.x, n.y));
                    // Each neighbour must be the next near cell of the direction order.
                    const int32_t dc = n.x - c, dr = n.y - r;
                    const int32_t g = 3 * (dc + 1) + (dr + 1);
                    while (next < directions.size() && directions[next] != g)
                        ++next;
                    if (std::abs(dc) > 1 || std::abs(dr) > 1 || next == directions.size()) {
                        nearCells = false;
                    } else {
                        bits = static_cast<uint16_t>(bits | 1u << g);
                        ++next;
                    }
                }
                if (i < near.size()) near[i] = bits;
            }
        }
        if (nearCells) choices = &ChoicesFor(grid.height);
    }
};

// The table for the grid's size, made once per size: a generation moves between the full grid
// and trimmed ones of many sizes. Sizes beyond an identifier's 15 x 15 share a small cache.
const NeighborTable& TableFor(const BoardGenerator::Grid& grid) {
    constexpr int32_t SIDE = 16;
    if (grid.width < SIDE && grid.height < SIDE) {
        thread_local std::array<std::unique_ptr<NeighborTable>, SIDE * SIDE> bySize;
        auto& table = bySize[static_cast<size_t>(grid.width * SIDE + grid.height)];
        if (!table) table = std::make_unique<NeighborTable>(grid);
        return *table;
    }
    struct Entry {
        int32_t width = -1, height = -1;
        std::unique_ptr<NeighborTable> table;
    };
    thread_local std::array<Entry, 4> entries;
    thread_local size_t next = 0;
    for (Entry& e : entries) {
        if (e.table && e.width == grid.width && e.height == grid.height) return *e.table;
    }
    Entry& e = entries[next];
    next = (next + 1) % entries.size();
    e.table = std::make_unique<NeighborTable>(grid);
    e.width = grid.width;
    e.height = grid.height;
    return *e.table;
}

// Set bits per byte value.
constexpr std::array<uint8_t, 256> BYTE_BITS = [] {
    std::array<uint8_t, 256> bits{};
    for (int i = 0; i < 256; ++i)
        bits[static_cast<size_t>(i)] =
            static_cast<uint8_t>((i & 1) + bits[static_cast<size_t>(i / 2)]);
    return bits;
}();

// For a set of free directions (bit d for direction d): how many there are in the low three
// bits, then the k-th free one in direction order in the three bits from 3 + 3 k. One table
// read instead of two on the walk's critical path.
constexpr std::array<uint32_t, 64> FREE_DIRECTIONS = [] {
    std::array<uint32_t, 64> table{};
    for (size_t mask = 0; mask < 64; ++mask) {
        uint32_t k = 0, packed = 0;
        for (uint32_t d = 0; d < 6; ++d) {
            if ((mask >> d) & 1u) packed |= d << (3 + 3 * k++);
        }
        table[mask] = packed | k;
    }
    return table;
}();

}  // namespace

BoardGenerator::Grid::Grid(int32_t w, int32_t h, int32_t fill)
    : width(std::max(w, 0)), height(std::max(h, 0)) {
    cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

std::optional<BoardProperties> BoardGenerator::Generate(const LevelGeneratorParams& params,
                                                        LevelGeneratorStats& stats) const {
    // Sizes no identifier can ask for are refused before anything is allocated for them.
    if (static_cast<int64_t>(params.GetWidth()) * params.GetHeight() >
            BoardProperties::MAX_CELL_COUNT ||
        params.GetPieceCountMax() > BoardProperties::MAX_CELL_COUNT) {
        return std::nullopt;
    }
    Grid grid(params.GetWidth(), params.GetHeight());
    std::vector<int32_t> sizes = GeneratePieceSizes(params);
    // Parameters no level can meet end the attempt here: no pieces at all, or bounds the wrong
    // way round (the driver's check could never pass).
    if (sizes.empty() || params.GetPieceSizeMin() > params.GetPieceSizeMax() ||
        params.GetPieceCountMin() > params.GetPieceCountMax()) {
        return std::nullopt;
    }
    if (!GenerateLayout(grid, sizes, params, stats)) return std::nullopt;
    if (!AssignPieces(grid, sizes)) return std::nullopt;
    return ToBoard(grid);
}

std::vector<int32_t> BoardGenerator::GeneratePieceSizes(const LevelGeneratorParams& params) {
    const int32_t count =
        Random::Range(params.GetPieceCountMin(), PastEnd(params.GetPieceCountMax()));
    const int32_t sizeMin = params.GetPieceSizeMin();
    const int32_t sizeEnd = PastEnd(params.GetPieceSizeMax());
    std::vector<int32_t> sizes;
    sizes.reserve(static_cast<size_t>(std::max(count, 0)));
    bool hadSingle = false;
    for (int32_t i = 0; i < count; ++i) {
        int32_t size = Random::Range(sizeMin, sizeEnd);
        // Redrawing ends: a range that holds 1 and reaches 2 holds another value.
        while (size == 1 && hadSingle && params.GetPieceSizeMax() >= 2)
            size = Random::Range(sizeMin, sizeEnd);
        if (size == 1) hadSingle = true;
        sizes.push_back(size);
    }
    return sizes;
}

bool BoardGenerator::GenerateLayout(Grid& grid, std::vector<int32_t>& sizes,
                                    const LevelGeneratorParams& params,
                                    LevelGeneratorStats& stats) {
    const float h = Random::Value();
    const float v = Random::Value();
    const float l = Random::Value();
    const bool horizontal = h <= params.GetHorizontalSymmetry();
    const bool vertical = v <= params.GetVerticalSymmetry();
    const bool locked = l <= params.GetLockedCells();
    stats.horizontalSymmetry = horizontal;
    stats.verticalSymmetry = vertical;

    const int64_t target = static_cast<int64_t>(GetTotalTileCount(sizes)) + (locked ? 1 : 0);
    if (target >= static_cast<int64_t>(grid.width) * grid.height) return false;

    SeedCells(grid, horizontal, vertical, stats);

    if (PlayableCellCount(grid) < target) {
        int steps = 0;
        do {
            Dilate(grid);
            if (++steps == LAYOUT_GENERATION_MAX_ITERATIONS) return false;
        } while (PlayableCellCount(grid) < target);
    }

    int shaves = 0;
    while (shaves < LAYOUT_GENERATION_MAX_ITERATIONS && PlayableCellCount(grid) > target) {
        ++shaves;
        if (!Shave(grid, horizontal, vertical)) break;
    }
    if (shaves == LAYOUT_GENERATION_MAX_ITERATIONS) return false;

    // The locked cell is mirrored left to right only.
    if (locked) AddLockedCell(grid, horizontal, false);

    if (PlayableCellCount(grid) < GetTotalTileCount(sizes)) {
        int steps = 0;
        do {
            std::sort(sizes.begin(), sizes.end(), std::greater<>());
            --sizes[0];
            if (++steps == LAYOUT_GENERATION_MAX_ITERATIONS) return false;
        } while (PlayableCellCount(grid) < GetTotalTileCount(sizes));
    }
    if (GetTotalTileCount(sizes) < PlayableCellCount(grid)) {
        int steps = 0;
        do {
            std::sort(sizes.begin(), sizes.end());
            ++sizes[0];
            if (++steps == LAYOUT_GENERATION_MAX_ITERATIONS) return false;
        } while (GetTotalTileCount(sizes) < PlayableCellCount(grid));
    }

    Trim(grid);
    stats.playbleCellCount = PlayableCellCount(grid);
    stats.boardWidth = grid.width;
    stats.boadrHeight = grid.height;
    stats.islandCount = IslandCount(grid);
    stats.lockedTileCount = LockedCount(grid);
    return true;
}

void BoardGenerator::SeedCells(Grid& grid, bool horizontalSymmetry, bool verticalSymmetry,
                               LevelGeneratorStats& stats) {
    const int32_t index = Random::Range(0, static_cast<int32_t>(DILATION_SEEDS.size()));
    stats.dilationSeedIndex = index;
    for (const Vector2Int d : DILATION_SEEDS[static_cast<size_t>(index)]) {
        SetCell(PLAYABLE_PIECE, grid, grid.width / 2 + d.x, grid.height / 2 + d.y,
                horizontalSymmetry, verticalSymmetry);
    }
}

void BoardGenerator::SetCell(int32_t value, Grid& grid, int32_t col, int32_t row,
                             bool horizontalSymmetry, bool verticalSymmetry) {
    if (!grid.Contains(col, row)) return;
    const int32_t mirrorCol = grid.width - 1 - col;
    const int32_t mirrorRow = grid.height - 1 - row;
    grid.At(col, row) = value;
    if (horizontalSymmetry) grid.At(mirrorCol, row) = value;
    if (verticalSymmetry) grid.At(col, mirrorRow) = value;
    if (horizontalSymmetry && verticalSymmetry) grid.At(mirrorCol, mirrorRow) = value;
}

void BoardGenerator::Dilate(Grid& grid) {
    const NeighborTable& table = TableFor(grid);
    // Kept between calls: a layout dilates and shaves many times.
    thread_local std::vector<int32_t> before;
    before = grid.cells;
    for (size_t cell = 0; cell < before.size(); ++cell) {
        if (before[cell] != PLAYABLE_PIECE) continue;
        for (int8_t n = 0; n < table.counts[cell]; ++n)
            grid.cells[static_cast<size_t>(table.cells[cell][static_cast<size_t>(n)])] =
                PLAYABLE_PIECE;
    }
}

bool BoardGenerator::Shave(Grid& grid, bool horizontalSymmetry, bool verticalSymmetry) {
    const int32_t islands = IslandCount(grid);
    const NeighborTable& table = TableFor(grid);
    thread_local std::vector<Vector2Int> candidates;
    candidates.clear();
    for (int32_t c = 0; c < grid.width; ++c) {
        for (int32_t r = 0; r < grid.height; ++r) {
            const size_t cell = grid.Index(c, r);
            if (!IsPlayable(grid.cells[cell])) continue;
            int empty = 0;
            for (int8_t n = 0; n < table.counts[cell]; ++n) {
                const auto neighbor =
                    static_cast<size_t>(table.cells[cell][static_cast<size_t>(n)]);
                empty += grid.cells[neighbor] == EMPTY_CELL ? 1 : 0;
            }
            if (empty >= 3) candidates.push_back({c, r});
        }
    }
    if (candidates.empty()) return false;
    Utils::Shuffle(candidates);
    for (const Vector2Int cell : candidates) {
        SetCell(EMPTY_CELL, grid, cell.x, cell.y, horizontalSymmetry, verticalSymmetry);
        if (IslandCount(grid) == islands) return true;
        SetCell(PLAYABLE_PIECE, grid, cell.x, cell.y, horizontalSymmetry, verticalSymmetry);
    }
    return false;
}

bool BoardGenerator::AddLockedCell(Grid& grid, bool horizontalSymmetry, bool verticalSymmetry) {
    std::vector<Vector2Int> candidates;
    for (int32_t c = 0; c < grid.width; ++c) {
        for (int32_t r = 0; r < grid.height; ++r) {
            if (grid.At(c, r) != PLAYABLE_PIECE) continue;
            const HexGrid::NeighborList neighbors = Neighbors(grid, c, r);
            const bool inner = neighbors.size() == 6 &&
                               std::all_of(neighbors.begin(), neighbors.end(), [&](Vector2Int n) {
                                   return grid.At(n.x, n.y) == PLAYABLE_PIECE;
                               });
            if (inner) candidates.push_back({c, r});
        }
    }
    if (candidates.empty()) return false;
    const Vector2Int cell = Utils::GetRandomElement(candidates);
    SetCell(LOCKED_CELL, grid, cell.x, cell.y, horizontalSymmetry, verticalSymmetry);
    return true;
}

void BoardGenerator::Trim(Grid& grid) {
    int32_t minCol = std::numeric_limits<int32_t>::max(), maxCol = -1;
    int32_t minRow = std::numeric_limits<int32_t>::max(), maxRow = -1;
    for (int32_t c = 0; c < grid.width; ++c) {
        for (int32_t r = 0; r < grid.height; ++r) {
            if (grid.At(c, r) == EMPTY_CELL) continue;
            minCol = std::min(minCol, c);
            maxCol = std::max(maxCol, c);
            minRow = std::min(minRow, r);
            maxRow = std::max(maxRow, r);
        }
    }
    if (maxCol < 0) return;  // nothing to keep a margin around
    // Starting on an even column keeps every column's parity, and with it the shape.
    if (minCol % 2 != 0) {
        --minCol;
        maxCol = std::min(maxCol + 1, grid.width - 1);
    }
    Grid trimmed(maxCol - minCol + 1, maxRow - minRow + 1);
    for (int32_t c = 0; c < trimmed.width; ++c) {
        for (int32_t r = 0; r < trimmed.height; ++r)
            trimmed.At(c, r) = grid.At(minCol + c, minRow + r);
    }
    grid = std::move(trimmed);
}

namespace {

// The position of the k-th set bit of a byte value.
constexpr std::array<std::array<uint8_t, 8>, 256> BYTE_SELECT = [] {
    std::array<std::array<uint8_t, 8>, 256> table{};
    for (size_t value = 0; value < 256; ++value) {
        size_t k = 0;
        for (uint8_t bit = 0; bit < 8; ++bit) {
            if ((value >> bit) & 1u) table[value][k++] = bit;
        }
    }
    return table;
}();

// The unassigned cells of one assignment attempt as bits, in the grid's column order. Small
// grids keep their bits in place (Words is a std::array), large ones in a std::vector.
template <class Words>
struct FreeCells {
    // One word is indexed by a constant, so the compiler keeps it in a register.
    static constexpr bool ONE_WORD = std::is_same_v<Words, std::array<uint64_t, 1>>;
    Words words{};
    int32_t count = 0;

    static size_t Word(size_t cell) { return ONE_WORD ? 0 : cell >> 6; }
    uint32_t Has(size_t cell) const {
        return static_cast<uint32_t>((words[Word(cell)] >> (cell & 63)) & 1u);
    }
    void Take(size_t cell) {
        words[Word(cell)] &= ~(uint64_t{1} << (cell & 63));
        --count;
    }
    // The k-th free cell in column order.
    size_t Nth(int32_t k) const {
        for (size_t w = 0;; ++w) {
            for (uint64_t bits = words[w], byte = 0; byte < 8; ++byte, bits >>= 8) {
                const int ones = BYTE_BITS[bits & 0xff];
                if (k < ones)
                    return (w << 6) + byte * 8 + BYTE_SELECT[bits & 0xff][static_cast<size_t>(k)];
                k -= ones;
            }
        }
    }
};

template <class Words>
FreeCells<Words> FreeCellsOf(const BoardGenerator::Grid& grid) {
    FreeCells<Words> free;
    // One more cell than the grid: the never-free cell of the neighbour table.
    const size_t count = (grid.cells.size() + 1 + 63) / 64;
    if constexpr (std::is_same_v<Words, std::vector<uint64_t>>) free.words.assign(count, 0);
    for (size_t i = 0; i < grid.cells.size(); ++i) {
        if (grid.cells[i] == BoardGenerator::PLAYABLE_PIECE) {
            free.words[i >> 6] |= uint64_t{1} << (i & 63);
            ++free.count;
        }
    }
    return free;
}

// One random walk: the start is one of the unassigned cells in column order (the order the
// grid is stored in), each further tile one of the last tile's unassigned neighbours in
// direction order. The cells taken are written from `out` on, which is left past the last.
template <class Words>
bool Walk(FreeCells<Words>& cells, const NeighborTable& table, int32_t size, int32_t*& out,
          engine::RandomGenerator& generator) {
    if (cells.count == 0) return false;
    // A few words are worked on in registers.
    FreeCells<Words> local;
    constexpr bool COPY = !std::is_same_v<Words, std::vector<uint64_t>>;
    if constexpr (COPY) local = cells;
    FreeCells<Words>& free = COPY ? local : cells;
    size_t cell = free.Nth(generator.Range(0, free.count));
    free.Take(cell);
    *out++ = static_cast<int32_t>(cell);
    bool walked = true;
    for (int32_t i = 1; i < size; ++i) {
        // Which neighbours are free, as six bits: the six tests do not wait on each other.
        const std::array<int32_t, 6>& around = table.cells[cell];
        const uint32_t mask = free.Has(static_cast<size_t>(around[0])) |
                              free.Has(static_cast<size_t>(around[1])) << 1 |
                              free.Has(static_cast<size_t>(around[2])) << 2 |
                              free.Has(static_cast<size_t>(around[3])) << 3 |
                              free.Has(static_cast<size_t>(around[4])) << 4 |
                              free.Has(static_cast<size_t>(around[5])) << 5;
        if (mask == 0) {
            walked = false;
            break;
        }
        const uint32_t packed = FREE_DIRECTIONS[mask];
        const auto k = static_cast<uint32_t>(generator.Range(0, static_cast<int32_t>(packed & 7u)));
        cell = static_cast<size_t>(around[(packed >> (3 + 3 * k)) & 7u]);
        free.Take(cell);
        *out++ = static_cast<int32_t>(cell);
    }
    if constexpr (COPY) cells = local;
    return walked;
}

template <class Words>
bool AssignWith(BoardGenerator::Grid& grid, const std::vector<int32_t>& sizes) {
    const NeighborTable& table = TableFor(grid);
    const FreeCells<Words> layout = FreeCellsOf<Words>(grid);
    // The shared generator's state, worked on here and handed back: the same draws in the
    // same order, without a trip to memory for each.
    engine::RandomGenerator generator = Random::Shared();
    struct HandBack {
        engine::RandomGenerator& local;
        ~HandBack() { Random::Shared() = local; }
    } handBack{generator};
    FreeCells<Words> free;
    // Every walk takes free cells only, so the grid's size bounds them all.
    std::vector<int32_t> walked(grid.cells.size());
    std::vector<size_t> ends(sizes.size());
    for (int i = 0; i < BoardGenerator::PIECE_ASSIGNMENT_MAX_ITERATIONS; ++i) {
        free = layout;
        int32_t* out = walked.data();
        bool placed = true;
        // Every piece makes its draws, even after one has failed.
        for (size_t index = 0; index < sizes.size(); ++index) {
            placed = Walk(free, table, sizes[index], out, generator) && placed;
            ends[index] = static_cast<size_t>(out - walked.data());
        }
        if (placed && free.count == 0) {
            for (size_t index = 0, at = 0; index < sizes.size(); ++index) {
                for (; at < ends[index]; ++at)
                    grid.cells[static_cast<size_t>(walked[at])] = static_cast<int32_t>(index);
            }
            return true;
        }
    }
    return false;
}

// The k-th set bit of `bits` (k below their count), without branches: the bytes' running
// counts side by side, compared with k all at once.
inline uint32_t SelectBit(uint64_t bits, uint32_t k) {
    constexpr uint64_t ONES = 0x0101010101010101u, HIGH = 0x8080808080808080u;
    uint64_t s = bits - ((bits >> 1) & 0x5555555555555555u);
    s = (s & 0x3333333333333333u) + ((s >> 2) & 0x3333333333333333u);
    s = (s + (s >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    const uint64_t running = s * ONES;  // byte b: the set bits of bytes 0..b
    const uint64_t done = ((k * ONES | HIGH) - running) & HIGH;  // bytes ending at or before k
    const auto byte = static_cast<uint32_t>(((done >> 7) * ONES) >> 56);
    const auto before = static_cast<uint32_t>(((running << 8) >> (8 * byte)) & 0xff);
    return 8 * byte + BYTE_SELECT[(bits >> (8 * byte)) & 0xff][k - before];
}

// BelowGiven for a draw taken from a state held in locals: the rare remainder draws again from
// that state, which comes back with the result. Out of line and by value, so the locals never
// have to live in memory.
struct Redrawn {
    engine::RandomGenerator::State state;
    uint32_t value;
};
[[gnu::noinline]] Redrawn RedrawBelow(engine::RandomGenerator::State state, uint32_t draw,
                                      uint32_t bound) {
    engine::RandomGenerator generator;
    generator.SetState(state);
    const uint32_t value = generator.BelowGiven(draw, bound);
    return {generator.GetState(), value};
}

// AssignWith for grids with near cells: the free cells in one word, each step's six neighbours
// read from that word around the cell, and the draw's choice for every possible count worked
// out while the count is still being found. The same draws, in the same order, as Walk.
bool AssignWithNearCells(BoardGenerator::Grid& grid, const std::vector<int32_t>& sizes,
                         const NeighborTable& table) {
    uint64_t layout = 0;
    int32_t layoutCount = 0;
    for (size_t i = 0; i < grid.cells.size(); ++i) {
        if (grid.cells[i] == BoardGenerator::PLAYABLE_PIECE) {
            layout |= uint64_t{1} << i;
            ++layoutCount;
        }
    }
    const std::array<uint64_t, 512>& choices = *table.choices;
    const std::array<uint16_t, 64>& near = table.near;
    const auto h = static_cast<uint32_t>(grid.height);
    // The shared generator's state in locals, so it stays out of memory: the same draws in the
    // same order, handed back when the cut is done. The rare redraws go out of line.
    engine::RandomGenerator::State state = Random::GetState();
    const auto below = [&state](uint32_t bound) {
        const uint32_t draw = engine::RandomGenerator::Next(state);
        const uint64_t m = uint64_t{draw} * bound;
        if (static_cast<uint32_t>(m) >= bound) [[likely]]
            return static_cast<uint32_t>(m >> 32);
        const Redrawn redrawn = RedrawBelow(state, draw, bound);
        state = redrawn.state;
        return redrawn.value;
    };
    // Hoisted: the walked cells are bytes, and a byte store could alias the vectors' fields.
    const int32_t* pieceSizes = sizes.data();
    const size_t pieceCount = sizes.size();
    std::array<uint8_t, 64> walked{};
    std::vector<size_t> ends(pieceCount);
    size_t* pieceEnds = ends.data();
    for (int i = 0; i < BoardGenerator::PIECE_ASSIGNMENT_MAX_ITERATIONS; ++i) {
        uint64_t free = layout;
        int32_t count = layoutCount;
        size_t out = 0;
        bool placed = true;
        // Every piece makes its draws, even after one has failed.
        for (size_t index = 0; index < pieceCount; ++index) {
            if (count == 0) {
                placed = false;
                pieceEnds[index] = out;
                continue;
            }
            uint32_t cell = SelectBit(free, below(static_cast<uint32_t>(count)));
            free &= ~(uint64_t{1} << cell);
            --count;
            walked[out++] = static_cast<uint8_t>(cell);
            const int32_t size = pieceSizes[index];
            for (int32_t step = 1; step < size; ++step) {
                // The near cells from one column left and one row up, three rows per column.
                const uint32_t from = cell - h - 1;
                const uint64_t around = std::rotr(free, static_cast<int>(from & 63));
                const auto set = static_cast<uint32_t>((around & 7) | ((around >> h) & 7) << 3 |
                                                       ((around >> (2 * h)) & 7) << 6);
                const uint64_t choice = choices[(set | 1u << SELF) & near[cell]];
                if (choice == 0) {
                    placed = false;
                    break;
                }
                // The choice for every count was worked out while the count was being found.
                const uint32_t draw = engine::RandomGenerator::Next(state);
                const auto options = static_cast<uint32_t>(choice >> 56);
                uint64_t shift = (ChoiceShifts(draw) >> (choice & 0xff)) & 0xff;
                // Range draws again on a rare remainder; so does this.
                if (static_cast<uint32_t>(uint64_t{draw} * options) < options) [[unlikely]] {
                    const Redrawn redrawn = RedrawBelow(state, draw, options);
                    state = redrawn.state;
                    shift = 8 + 8 * uint64_t{redrawn.value};
                }
                cell = from + static_cast<uint32_t>((choice >> shift) & 0xff);
                free &= ~(uint64_t{1} << cell);
                --count;
                walked[out++] = static_cast<uint8_t>(cell);
            }
            pieceEnds[index] = out;
        }
        if (placed && count == 0) {
            for (size_t index = 0, at = 0; index < pieceCount; ++index) {
                for (; at < pieceEnds[index]; ++at)
                    grid.cells[walked[at]] = static_cast<int32_t>(index);
            }
            Random::SetState(state);
            return true;
        }
    }
    Random::SetState(state);
    return false;
}

}  // namespace

bool BoardGenerator::AssignPieces(Grid& grid, std::vector<int32_t>& sizes) {
    std::sort(sizes.begin(), sizes.end());
    std::reverse(sizes.begin(), sizes.end());
    // The cells and the never-free one.
    const size_t bits = grid.cells.size() + 1;
    if (const NeighborTable& table = TableFor(grid); table.nearCells)
        return AssignWithNearCells(grid, sizes, table);
    if (bits <= 64) return AssignWith<std::array<uint64_t, 1>>(grid, sizes);
    if (bits <= 256) return AssignWith<std::array<uint64_t, 4>>(grid, sizes);
    return AssignWith<std::vector<uint64_t>>(grid, sizes);
}

bool BoardGenerator::AssignPiece(Grid& grid, int32_t index, int32_t size) {
    auto free = FreeCellsOf<std::vector<uint64_t>>(grid);
    std::vector<int32_t> walked(grid.cells.size());
    int32_t* out = walked.data();
    const bool placed = Walk(free, TableFor(grid), size, out, Random::Shared());
    for (const int32_t* cell = walked.data(); cell != out; ++cell)
        grid.cells[static_cast<size_t>(*cell)] = index;
    return placed;
}

bool BoardGenerator::AllCellsAssigned(const Grid& grid) {
    return std::none_of(grid.cells.begin(), grid.cells.end(),
                        [](int32_t v) { return v == PLAYABLE_PIECE; });
}

int32_t BoardGenerator::PlayableCellCount(const Grid& grid) {
    return static_cast<int32_t>(std::count_if(grid.cells.begin(), grid.cells.end(), IsPlayable));
}

namespace {

// IslandCount for grids of at most 64 cells: each island grows from its first cell at once.
int32_t IslandCountInBits(const BoardGenerator::Grid& grid, const BitNeighbors& neighbors) {
    uint64_t left = 0;
    for (size_t i = 0; i < grid.cells.size(); ++i) {
        if (grid.cells[i] == BoardGenerator::PLAYABLE_PIECE) left |= uint64_t{1} << i;
    }
    int32_t islands = 0;
    while (left != 0) {
        ++islands;
        uint64_t island = left & (0 - left);
        for (uint64_t grown = island;; island = grown) {
            grown = island | (neighbors.Of(island) & left);
            if (grown == island) break;
        }
        left &= ~island;
    }
    return islands;
}

}  // namespace

int32_t BoardGenerator::IslandCount(const Grid& grid) {
    const NeighborTable& table = TableFor(grid);
    if (table.islandBits) return IslandCountInBits(grid, table.islandNeighbors);
    thread_local std::vector<char> visited;
    thread_local std::vector<int32_t> stack;
    visited.assign(grid.cells.size(), 0);
    int32_t islands = 0;
    for (size_t start = 0; start < grid.cells.size(); ++start) {
        if (grid.cells[start] != PLAYABLE_PIECE || visited[start]) continue;
        ++islands;
        visited[start] = 1;
        stack.push_back(static_cast<int32_t>(start));
        while (!stack.empty()) {
            const auto cell = static_cast<size_t>(stack.back());
            stack.pop_back();
            for (int8_t n = 0; n < table.counts[cell]; ++n) {
                const auto next = static_cast<size_t>(table.cells[cell][static_cast<size_t>(n)]);
                if (grid.cells[next] == PLAYABLE_PIECE && !visited[next]) {
                    visited[next] = 1;
                    stack.push_back(static_cast<int32_t>(next));
                }
            }
        }
    }
    return islands;
}

int32_t BoardGenerator::LockedCount(const Grid& grid) {
    return static_cast<int32_t>(std::count(grid.cells.begin(), grid.cells.end(), LOCKED_CELL));
}

int32_t BoardGenerator::GetTotalTileCount(const std::vector<int32_t>& sizes) {
    return std::accumulate(sizes.begin(), sizes.end(), 0);
}

BoardProperties BoardGenerator::ToBoard(const Grid& grid) {
    BoardProperties board(grid.width, grid.height);
    for (int32_t c = 0; c < grid.width; ++c) {
        for (int32_t r = 0; r < grid.height; ++r)
            board.SetCell(c, r, grid.At(c, r));
    }
    return board;
}

}  // namespace tessel
