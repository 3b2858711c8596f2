/*
 * Keeps the state of play in three members that must agree: m_owner per cell, m_placed per piece,
 * and m_freeCount, the number of FREE entries in m_owner, on which IsSolved rests. Build turns the
 * board and pieces into a Layout that is not changed afterwards, with the tile steps worked out
 * for each turn and column parity. Laying a piece is then a lookup in TileSteps, a test by Fits
 * and a write to the three members. Place and PlaceSolution do the writing, and Remove undoes
 * either, telling them apart by the stored turns.
 */
#include "level/PuzzleModel.h"

#include <algorithm>

#include "level/BoardProperties.h"
#include "level/HexGrid.h"
#include "level/LevelProperties.h"
#include "level/PieceProperties.h"

namespace tessel {

using engine::Vector2Int;
using engine::Vector3Int;

namespace {

// The remainder of a negative number is negative in C++, hence the second step: -1 gives -1, then
// 5; 7 gives 1.
int32_t NormalTurns(int32_t turns) {
    return ((turns % 6) + 6) % 6;
}

Vector3Int Plus(Vector3Int a, Vector3Int b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vector3Int Minus(Vector3Int a, Vector3Int b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

bool IsPlayableCode(int32_t code) {
    return code != BoardProperties::EMPTY_CELL && code != BoardProperties::LOCKED_CELL;
}

}  // namespace

// Gives the empty model a layout too, since accessors such as PieceCount and TurnsAllowed use
// m_layout without a null check.
PuzzleModel::PuzzleModel() : m_layout(std::make_shared<Layout>()) {}

PuzzleModel::PuzzleModel(const BoardProperties& board, const std::vector<PieceProperties>& pieces,
                         bool turnsAllowed) {
    Build(board, pieces, turnsAllowed);
}

PuzzleModel::PuzzleModel(const LevelProperties& level, bool turnsAllowed) {
    Build(level.GetBoard(), level.GetPieces(), turnsAllowed);
}

// Reads one code for each of width x height cells, so the board's cell list must be that long. The
// layout is filled through a local pointer, because m_layout only gives const access.
void PuzzleModel::Build(const BoardProperties& board, const std::vector<PieceProperties>& pieces,
                        bool turnsAllowed) {
    auto layout = std::make_shared<Layout>();
    layout->width = board.GetWidth();
    layout->height = board.GetHeight();
    layout->turnsAllowed = turnsAllowed;
    layout->codes = board.GetCells();
    m_owner.assign(layout->codes.size(), BLOCKED);
    for (int32_t c = 0; c < layout->width; ++c) {
        for (int32_t r = 0; r < layout->height; ++r) {
            // Same formula as Index, which cannot be used yet because m_height is set at the end.
            // With height 5, cell (2, 3) is entry 13.
            const size_t i = static_cast<size_t>(c) * static_cast<size_t>(layout->height) +
                             static_cast<size_t>(r);
            if (!IsPlayableCode(layout->codes[i])) continue;
            // Columns outside, rows inside: SolutionMove relies on this order when it compares
            // cell lists.
            layout->playable.push_back({c, r});
            m_owner[i] = FREE;
        }
    }
    layout->playableCount = static_cast<int32_t>(layout->playable.size());

    // A shape is rigid on screen: turned about its first tile on the palette, it keeps the
    // same cube steps wherever it is laid; only their offset form follows the column parity.
    for (const PieceProperties& props : pieces) {
        PieceShape shape;
        shape.decoy = props.IsFake();
        shape.solutionTurns = NormalTurns(props.GetRotation());
        shape.tileCount = props.GetTileCount();
        // Six turns times two parities make 12 blocks.
        shape.steps.reserve(static_cast<size_t>(shape.tileCount) * 12);
        const Vector2Int location = props.GetLocation();
        const Vector3Int origin = HexGrid::OffsetToCube(location);
        for (int32_t turns = 0; turns < 6; ++turns) {
            for (int32_t parity = 0; parity < 2; ++parity) {
                // The cube step is applied to a cell in column 0 or 1 and turned back into an
                // offset there, which gives the form for that parity. Only the column has to be
                // subtracted afterwards, as the anchor's row is 0.
                const Vector3Int anchor = HexGrid::OffsetToCube({parity, 0});
                for (const Vector2Int offset : props.GetTileOffsets()) {
                    const Vector2Int turned = HexGrid::Rotate(
                        {location.x + offset.x, location.y + offset.y}, location, turns);
                    const Vector3Int step = Minus(HexGrid::OffsetToCube(turned), origin);
                    const Vector2Int cell = HexGrid::CubeToOffset(Plus(anchor, step));
                    shape.steps.push_back({cell.x - parity, cell.y});
                }
            }
        }
        layout->pieces.push_back(std::move(shape));
    }
    m_placed.assign(pieces.size(), Move{});
    m_freeCount = layout->playableCount;
    m_width = layout->width;
    m_height = layout->height;
    m_layout = std::move(layout);
}

bool PuzzleModel::IsPlayable(Vector2Int cell) const {
    return Contains(cell) && IsPlayableCode(m_layout->codes[Index(cell)]);
}

bool PuzzleModel::IsLocked(Vector2Int cell) const {
    return Contains(cell) && m_layout->codes[Index(cell)] == BoardProperties::LOCKED_CELL;
}

int32_t PuzzleModel::SolutionAt(Vector2Int cell) const {
    return Contains(cell) ? m_layout->codes[Index(cell)] : BoardProperties::EMPTY_CELL;
}

// The block order is that of the loops in Build: for a piece of 3 tiles, turns 4 and parity 1 give
// block 9, which starts at step 27. The piece number is not checked here, so callers do that
// first. The span points into the layout and is valid only while a model holds that layout.
std::span<const Vector2Int> PuzzleModel::TileSteps(int32_t piece, int32_t turns,
                                                   int32_t parity) const {
    const PieceShape& shape = Shape(piece);
    const auto count = static_cast<size_t>(shape.tileCount);
    const size_t block = static_cast<size_t>(NormalTurns(turns) * 2 + (parity & 1));
    return {shape.steps.data() + block * count, count};
}

void PuzzleModel::CoveredCells(const Move& move, std::vector<Vector2Int>& out) const {
    out.clear();
    if (!ValidPiece(move.piece)) return;
    for (const Vector2Int step : TileSteps(move.piece, move.turns, HexGrid::Parity(move.cell.x)))
        out.push_back({move.cell.x + step.x, move.cell.y + step.y});
}

// A piece without tiles fits nowhere. Contains has to come before Index, which does not check its
// range; absent and locked cells fail because they are BLOCKED, not FREE.
bool PuzzleModel::Fits(Vector2Int cell, std::span<const Vector2Int> steps) const {
    if (steps.empty()) return false;
    for (const Vector2Int step : steps) {
        const Vector2Int at{cell.x + step.x, cell.y + step.y};
        if (!Contains(at) || m_owner[Index(at)] != FREE) return false;
    }
    return true;
}

bool PuzzleModel::CanPlace(const Move& move) const {
    if (!ValidPiece(move.piece) || PlacedFlag(move.piece)) return false;
    if (!TurnsAllowed() && NormalTurns(move.turns) != 0) return false;
    return Fits(move.cell, TileSteps(move.piece, move.turns, HexGrid::Parity(move.cell.x)));
}

// Repeats the tests of CanPlace so that the steps are looked up once; a change to the rules
// belongs in both. Nothing is written until all tests have passed.
bool PuzzleModel::Place(const Move& move) {
    if (!ValidPiece(move.piece) || PlacedFlag(move.piece)) return false;
    if (!TurnsAllowed() && NormalTurns(move.turns) != 0) return false;
    const auto steps = TileSteps(move.piece, move.turns, HexGrid::Parity(move.cell.x));
    if (!Fits(move.cell, steps)) return false;
    for (const Vector2Int step : steps)
        m_owner[Index({move.cell.x + step.x, move.cell.y + step.y})] =
            static_cast<int16_t>(move.piece);
    m_freeCount -= static_cast<int32_t>(steps.size());
    // The turns are stored as 0 to 5, so a move given with turns -1 is kept as 5 and not taken for
    // the mark that PlaceSolution leaves.
    m_placed[static_cast<size_t>(move.piece)] = {move.piece, move.cell, NormalTurns(move.turns)};
    return true;
}

// Accepts NO_PIECE and other invalid numbers, as PlacedFlag is false for them; PlaceSolution
// counts on this when it passes on the result of PieceAt.
void PuzzleModel::Remove(int32_t piece) {
    if (!PlacedFlag(piece)) return;
    Move& placed = m_placed[static_cast<size_t>(piece)];
    if (placed.turns >= 0) {
        for (const Vector2Int step : TileSteps(piece, placed.turns, HexGrid::Parity(placed.cell.x)))
            m_owner[Index({placed.cell.x + step.x, placed.cell.y + step.y})] = FREE;
        m_freeCount += TileCount(piece);
    } else {
        // Turns of -1 mean the piece was laid cell by cell without a move, so its cells can only
        // be found by searching m_owner.
        for (int16_t& owner : m_owner) {
            if (owner != piece) continue;
            owner = FREE;
            ++m_freeCount;
        }
    }
    // Must come last: `placed` refers to the entry whose cell and turns were used above.
    placed = Move{};
}

void PuzzleModel::Clear() {
    for (int32_t piece = 0; piece < PieceCount(); ++piece)
        Remove(piece);
}

int32_t PuzzleModel::PieceAt(Vector2Int cell) const {
    if (!Contains(cell)) return NO_PIECE;
    const int16_t owner = m_owner[Index(cell)];
    return owner >= 0 ? owner : NO_PIECE;
}

std::optional<Move> PuzzleModel::Placement(int32_t piece) const {
    if (!PlacedFlag(piece)) return std::nullopt;
    const Move& placed = m_placed[static_cast<size_t>(piece)];
    if (placed.turns < 0) return std::nullopt;
    return placed;
}

// Compares cells, not moves: another anchor or turn that covers the same cells counts as well.
bool PuzzleModel::IsPieceInSolution(int32_t piece) const {
    if (!PlacedFlag(piece)) return false;
    int32_t count = 0;
    for (const Vector2Int cell : PlayableCells()) {
        const size_t i = Index(cell);
        if (m_owner[i] == piece && m_layout->codes[i] == piece) ++count;
    }
    return count == TileCount(piece);
}

// Tries each of the piece's solution cells as the place of its first tile until the covered cells
// match. Neither what lies on the board nor whether turns are allowed matters here.
std::optional<Move> PuzzleModel::SolutionMove(int32_t piece) const {
    if (!ValidPiece(piece) || IsDecoy(piece)) return std::nullopt;
    std::vector<Vector2Int> cells;
    for (const Vector2Int cell : PlayableCells()) {
        if (SolutionAt(cell) == piece) cells.push_back(cell);
    }
    if (cells.empty() || cells.size() != static_cast<size_t>(TileCount(piece))) return std::nullopt;
    const int32_t turns = SolutionTurns(piece);
    std::vector<Vector2Int> covered;
    for (const Vector2Int anchor : cells) {
        CoveredCells({piece, anchor, turns}, covered);
        // Tile order depends on the shape, while `cells` runs column by column; sorting puts both
        // in the same order for the comparison.
        std::sort(covered.begin(), covered.end());
        if (covered == cells) return Move{piece, anchor, turns};
    }
    return std::nullopt;
}

bool PuzzleModel::PlaceSolution(int32_t piece) {
    if (!ValidPiece(piece) || IsDecoy(piece)) return false;
    // The piece may lie elsewhere. Without this its old cells would keep its number and
    // m_freeCount would stay too low. It also means that a real piece without solution cells is
    // off the board when false is returned.
    Remove(piece);
    if (const std::optional<Move> move = SolutionMove(piece)) {
        for (const Vector2Int cell : PlayableCells()) {
            // Takes off the whole piece found there, including tiles outside these cells. All
            // target cells are then FREE, which makes the subtraction from m_freeCount below
            // correct.
            if (SolutionAt(cell) == piece) Remove(PieceAt(cell));
        }
        // Turns the level does not allow still lie in place, as the level file has them.
        const auto steps = TileSteps(piece, move->turns, HexGrid::Parity(move->cell.x));
        for (const Vector2Int step : steps)
            m_owner[Index({move->cell.x + step.x, move->cell.y + step.y})] =
                static_cast<int16_t>(piece);
        m_freeCount -= static_cast<int32_t>(steps.size());
        m_placed[static_cast<size_t>(piece)] = *move;
        return true;
    }
    // The shape does not match the solution cells, so they are claimed one by one from the codes.
    // Each cell is freed before it is written, so m_freeCount drops by exactly one per cell.
    bool any = false;
    for (const Vector2Int cell : PlayableCells()) {
        if (SolutionAt(cell) != piece) continue;
        Remove(PieceAt(cell));
        m_owner[Index(cell)] = static_cast<int16_t>(piece);
        --m_freeCount;
        any = true;
    }
    // The turns of -1 make Remove search for the cells and Placement return nothing, as no single
    // move describes this lay.
    if (any) m_placed[static_cast<size_t>(piece)] = {piece, {}, -1};
    return any;
}

}  // namespace tessel
