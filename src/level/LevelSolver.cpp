/*
 * Counts solutions by laying the model out as columns and rows of linked nodes and backtracking
 * over them. Solve numbers the columns, tries the unplaced pieces in their distinct turns across
 * the board, and for each fit adds a row to Links and the matching Move to Search::rows; the row
 * number ties the two together. Search::Run then recurses through Step, which picks a column with
 * Choose, covers what a row uses, goes deeper and undoes it. The order matters: Reset before
 * AddRow, all rows before Run, and each Uncover in the mirror order of its Cover. The model itself
 * is only read.
 */
#include "level/LevelSolver.h"

#include <algorithm>
#include <array>
#include <vector>

#include "level/HexGrid.h"

namespace tessel {

using engine::Vector2Int;
using engine::Vector3Int;

namespace {

// The torus of dancing links in flat arrays; node 0 is the root, 1..columns the headers.
class Links {
public:
    // A header's node number is also its column number, with 0 taken by the root, so columns count
    // from 1. With 2 primary columns and 1 secondary, the ring runs 0, 1, 2 and back to 0, while
    // header 3 points to itself. With no primary column the root points to itself, and Choose
    // reports at once that everything is covered.
    void Reset(int32_t primary, int32_t secondary) {
        const int32_t columns = primary + secondary;
        m_left.clear();
        m_right.clear();
        m_up.clear();
        m_down.clear();
        m_column.clear();
        m_row.clear();
        m_size.assign(static_cast<size_t>(columns + 1), 0);
        for (int32_t i = 0; i <= columns; ++i) {
            // Secondary columns stay out of the header ring: they need not be covered.
            const bool ring = i <= primary;
            m_left.push_back(ring ? (i == 0 ? primary : i - 1) : i);
            m_right.push_back(ring ? (i == primary ? 0 : i + 1) : i);
            m_up.push_back(i);
            m_down.push_back(i);
            m_column.push_back(i);
            m_row.push_back(-1);
        }
    }

    // A row over the given columns (1-based header numbers).
    void AddRow(int32_t row, std::span<const int32_t> columns) {
        int32_t first = -1;
        for (const int32_t c : columns) {
            // The arrays grow together, one entry per node, so the size before the pushes is the
            // new node's number.
            const auto node = static_cast<int32_t>(m_left.size());
            // The header's up link is the column's last node: the new node goes in at the bottom,
            // and rows are tried in the order they were added.
            const auto up = m_up[static_cast<size_t>(c)];
            m_up.push_back(up);
            m_down.push_back(c);
            m_down[static_cast<size_t>(up)] = node;
            m_up[static_cast<size_t>(c)] = node;
            m_column.push_back(c);
            m_row.push_back(row);
            ++m_size[static_cast<size_t>(c)];
            if (first < 0) {
                first = node;
                m_left.push_back(node);
                m_right.push_back(node);
            } else {
                // A row is a ring of its own without a header; the new node goes between its last
                // node and its first.
                const int32_t last = m_left[static_cast<size_t>(first)];
                m_left.push_back(last);
                m_right.push_back(first);
                m_right[static_cast<size_t>(last)] = node;
                m_left[static_cast<size_t>(first)] = node;
            }
        }
    }

    // Takes the header out of the ring and the column's rows out of the other columns they cross.
    // The removed nodes keep their own links, and column c itself stays linked from top to bottom;
    // Uncover needs both to find its way back. For a secondary column, whose header points to
    // itself, the first two assignments change nothing.
    void Cover(int32_t c) {
        auto& L = m_left;
        auto& R = m_right;
        auto& U = m_up;
        auto& D = m_down;
        R[At(L[At(c)])] = R[At(c)];
        L[At(R[At(c)])] = L[At(c)];
        for (int32_t i = D[At(c)]; i != c; i = D[At(i)]) {
            for (int32_t j = R[At(i)]; j != i; j = R[At(j)]) {
                D[At(U[At(j)])] = D[At(j)];
                U[At(D[At(j)])] = U[At(j)];
                --m_size[At(m_column[At(j)])];
            }
        }
    }

    // Walks up and left where Cover walked down and right, so each node returns between the
    // neighbours it had when it was taken out. This holds only if columns covered later have been
    // uncovered first.
    void Uncover(int32_t c) {
        auto& L = m_left;
        auto& R = m_right;
        auto& U = m_up;
        auto& D = m_down;
        for (int32_t i = U[At(c)]; i != c; i = U[At(i)]) {
            for (int32_t j = L[At(i)]; j != i; j = L[At(j)]) {
                ++m_size[At(m_column[At(j)])];
                D[At(U[At(j)])] = j;
                U[At(D[At(j)])] = j;
            }
        }
        R[At(L[At(c)])] = c;
        L[At(R[At(c)])] = c;
    }

    // The column to branch on: a piece that no longer fits anywhere (a dead end), else the cell
    // with the fewest ways to cover it, else whatever is left; 0 when everything is covered.
    // Branching on cells, not pieces, is how a player works (fill the tightest corner) and lets
    // the decoys' placements compete with the real ones, as they do for the player.
    int32_t Choose() const {
        int32_t best = 0;
        int32_t least = INT32_MAX;
        for (int32_t c = m_right[0]; c != 0; c = m_right[At(c)]) {
            const int32_t size = m_size[At(c)];
            // Cells have the lower numbers and come first in the ring, so a cell with no way left
            // ends the loop before the pieces are looked at. With cell sizes 3, 1 and 2 the second
            // cell is chosen, unless a piece of size 0 follows.
            if (c > m_cellColumns) {
                if (size == 0) return c;
                if (best == 0) best = c;
                continue;
            }
            if (size < least) {
                least = size;
                best = c;
                if (least == 0) break;
            }
        }
        return best;
    }

    int32_t m_cellColumns = 0;  // columns 1..m_cellColumns are cells, the rest pieces
    std::vector<int32_t> m_left, m_right, m_up, m_down, m_column, m_row, m_size;

private:
    static size_t At(int32_t i) { return static_cast<size_t>(i); }
};

// Keeps the limits by reference and the visitor by pointer, so both must outlive it. `links` and
// `rows` have to be filled before Run.
class Search {
public:
    Search(const LevelSolver::Limits& limits, const LevelSolver::Visitor* visitor)
        : m_limits(limits), m_visitor(visitor) {}

    Links links;
    std::vector<Move> rows;  // the move of each row
    LevelSolver::Result result;

    void Run() {
        // Step counts a solution before it compares with the limit, so a limit of 0 has to be
        // caught here.
        if (m_limits.maxSolutions <= 0) {
            result.capped = true;
            return;
        }
        Step();
    }

private:
    // False once a limit or the visitor stops the search.
    bool Step() {
        const int32_t c = links.Choose();
        if (c == 0) {
            // Counted before the visitor is asked, so a solution it refuses is in the total, and
            // `capped` stays false. The visitor sees m_chosen itself, which changes as the search
            // goes on: moves it wants to keep must be copied.
            ++result.solutions;
            if (m_visitor && *m_visitor && !(*m_visitor)(m_chosen)) return false;
            // Reaching the limit sets `capped` even if nothing more was to be found: a level with
            // exactly 1 solution, searched with maxSolutions 1, gives 1 and capped.
            if (result.solutions >= m_limits.maxSolutions) {
                result.capped = true;
                return false;
            }
            return true;
        }
        // A dead end does not stop the search: true sends the caller on to its next row.
        if (links.m_size[static_cast<size_t>(c)] == 0) return true;
        links.Cover(c);
        bool go = true;
        for (int32_t r = links.m_down[static_cast<size_t>(c)]; go && r != c;
             r = links.m_down[static_cast<size_t>(r)]) {
            // Tested before the placement: with maxNodes 5, five rows are laid and the sixth sets
            // `capped`.
            if (result.nodes >= m_limits.maxNodes) {
                result.capped = true;
                go = false;
                break;
            }
            ++result.nodes;
            const Move& move = rows[static_cast<size_t>(links.m_row[static_cast<size_t>(r)])];
            // Decoy rows carry piece -1. They use up cells like the others but stay out of the
            // moves shown to the visitor.
            const bool decoy = move.piece < 0;
            if (!decoy) m_chosen.push_back(move);
            for (int32_t j = links.m_right[static_cast<size_t>(r)]; j != r;
                 j = links.m_right[static_cast<size_t>(j)])
                links.Cover(links.m_column[static_cast<size_t>(j)]);
            go = Step();
            // Leftwards, the reverse of the covering loop above, and done even when `go` is false,
            // so the links are whole again after a stopped search.
            for (int32_t j = links.m_left[static_cast<size_t>(r)]; j != r;
                 j = links.m_left[static_cast<size_t>(j)])
                links.Uncover(links.m_column[static_cast<size_t>(j)]);
            if (!decoy) m_chosen.pop_back();
        }
        links.Uncover(c);
        return go;
    }

    const LevelSolver::Limits& m_limits;
    const LevelSolver::Visitor* m_visitor;
    std::vector<Move> m_chosen;
};

// The turns of a piece that look different: a turn whose cells are a shift of an earlier
// turn's cells adds no way of laying it.
std::vector<int32_t> DistinctTurns(const PuzzleModel& model, int32_t piece, int32_t turnCount) {
    // Cube steps are compared because, unlike offsets, they do not depend on the column's parity.
    // Sorting and moving the least cell to the origin makes turns that look alike equal: for a
    // straight pair, turn 3 repeats turn 0, and three of the six remain. Dropping a turn loses
    // nothing, since Solve tries each board cell as the anchor.
    std::vector<int32_t> turns;
    std::vector<std::vector<Vector3Int>> seen;
    for (int32_t t = 0; t < turnCount; ++t) {
        std::vector<Vector3Int> cubes;
        for (const Vector2Int step : model.TileSteps(piece, t, 0))
            cubes.push_back(HexGrid::OffsetToCube(step));
        std::sort(cubes.begin(), cubes.end());
        if (!cubes.empty()) {
            const Vector3Int least = cubes.front();
            for (Vector3Int& c : cubes)
                c = {c.x - least.x, c.y - least.y, c.z - least.z};
        }
        if (std::find(seen.begin(), seen.end(), cubes) != seen.end()) continue;
        seen.push_back(std::move(cubes));
        turns.push_back(t);
    }
    return turns;
}

}  // namespace

LevelSolver::Result LevelSolver::Solve(const PuzzleModel& model, const Limits& limits) {
    return Solve(model, limits, Visitor{});
}

// With 10 free cells, 3 real pieces and 1 decoy to lay, the cells get columns 1 to 10, the real
// pieces 11 to 13 and the decoy 14, with `primary` 13. The pieces take two passes because Reset
// expects the primary columns first. A full board with all real pieces laid counts as one solution
// without moves.
LevelSolver::Result LevelSolver::Solve(const PuzzleModel& model, const Limits& limits,
                                       const Visitor& visitor) {
    // Columns: the free playable cells, then the real pieces still to lay, then the decoys.
    std::vector<int32_t> cellColumn(static_cast<size_t>(model.Width() * model.Height()), 0);
    int32_t columns = 0;
    for (const Vector2Int cell : model.PlayableCells()) {
        if (model.PieceAt(cell) != PuzzleModel::NO_PIECE) continue;
        // Numbers start at 1, so 0 is left to mean a cell that is blocked or already covered.
        cellColumn[static_cast<size_t>(cell.x * model.Height() + cell.y)] = ++columns;
    }
    const int32_t cellCount = columns;
    std::vector<int32_t> pieceColumn(static_cast<size_t>(model.PieceCount()), 0);
    for (int32_t piece = 0; piece < model.PieceCount(); ++piece) {
        if (!model.IsDecoy(piece) && !model.IsPlaced(piece))
            pieceColumn[static_cast<size_t>(piece)] = ++columns;
    }
    const int32_t primary = columns;
    for (int32_t piece = 0; piece < model.PieceCount(); ++piece) {
        if (model.IsDecoy(piece) && !model.IsPlaced(piece))
            pieceColumn[static_cast<size_t>(piece)] = ++columns;
    }

    Search search(limits, &visitor);
    search.links.Reset(primary, columns - primary);
    search.links.m_cellColumns = cellCount;
    std::vector<int32_t> rowColumns;
    const int32_t turnCount = model.TurnsAllowed() ? 6 : 1;
    for (int32_t piece = 0; piece < model.PieceCount(); ++piece) {
        const int32_t own = pieceColumn[static_cast<size_t>(piece)];
        if (own == 0) continue;
        const bool decoy = model.IsDecoy(piece);
        for (const int32_t turns : DistinctTurns(model, piece, turnCount)) {
            for (int32_t x = 0; x < model.Width(); ++x) {
                const auto steps = model.TileSteps(piece, turns, HexGrid::Parity(x));
                // A piece without tiles gets no rows. If it is a real one, its column can never be
                // covered and the count is 0.
                if (steps.empty()) break;
                for (int32_t y = 0; y < model.Height(); ++y) {
                    rowColumns.assign(1, own);
                    bool fits = true;
                    for (const Vector2Int step : steps) {
                        const Vector2Int at{x + step.x, y + step.y};
                        if (!model.Contains(at)) {
                            fits = false;
                            break;
                        }
                        const int32_t c =
                            cellColumn[static_cast<size_t>(at.x * model.Height() + at.y)];
                        if (c == 0) {
                            fits = false;
                            break;
                        }
                        rowColumns.push_back(c);
                    }
                    if (!fits) continue;
                    // The row number is the index the move is about to get in `rows`, so the two
                    // calls must stay paired and in this order.
                    search.links.AddRow(static_cast<int32_t>(search.rows.size()), rowColumns);
                    search.rows.push_back({decoy ? -1 : piece, {x, y}, turns});
                }
            }
        }
    }
    search.Run();
    return search.result;
}

}  // namespace tessel
