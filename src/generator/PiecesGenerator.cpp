/*
 * Turns a board into piece records through a fixed chain of steps, each reading fields the one
 * before it wrote: cells are grouped by code, a decoy may join, bounds and pivot are measured,
 * offsets are taken from the pivot, some pieces are turned, the palette is laid out and colours
 * are dealt. The layout has two passes: the first guesses a spot for each piece in centred rows,
 * the second searches outward from that guess for a cell that passes CanPlace. Both passes work on
 * copies, so a failed try leaves the pieces as they were. Random draws happen in code order, so
 * moving or adding one changes what a given seed produces.
 */
#include "generator/PiecesGenerator.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>

#include "engine/Random.h"
#include "level/HexGrid.h"
#include "util/Utils.h"

namespace tessel {

using engine::Random;
using engine::Vector2;
using engine::Vector2Int;

namespace {

// Any code other than the two markers counts as a piece's cell; no range is tested here.
bool IsPlayable(int32_t value) {
    return value != BoardProperties::EMPTY_CELL && value != BoardProperties::LOCKED_CELL;
}

// Turns an inclusive maximum into the exclusive bound Random::Range takes: 5 becomes 6, so 5 can
// be drawn. The largest int32_t is returned as it is, because adding one would overflow.
int32_t PastEnd(int32_t max) {
    return max == std::numeric_limits<int32_t>::max() ? max : max + 1;
}

// A plain sum with no correction for hex column parity, so the offset must already be in the form
// of the column it is added to.
Vector2Int Plus(Vector2Int a, Vector2Int b) {
    return {a.x + b.x, a.y + b.y};
}

// The unturned shape keeps its offsets in the even form; on an odd column it is the odd form
// that lands on the shape's real cells. Written into `offsets`, whose memory is reused.
void UnturnedAt(const PiecesGenerator::Piece& piece, int32_t column,
                std::vector<Vector2Int>& offsets) {
    offsets = piece.originalTileOffsets;
    // Even-form (1, -1) becomes (1, 0) here, while (2, 1) stays, since only tiles an odd number of
    // columns away are staggered differently. The abs matters: -1 % 2 is -1 in C++, and a test for
    // 1 would miss tiles to the left.
    if (HexGrid::Parity(column) == 1) {
        for (Vector2Int& offset : offsets) {
            if (std::abs(offset.x) % 2 == 1) ++offset.y;
        }
    }
}

// Every tile of the shape, turned 0..5 steps about `pos`, lies on the palette.
bool TurnsOnPalette(const std::vector<Vector2Int>& offsets, Vector2Int pos) {
    // Six steps are a full turn, so 0 to 5 cover each orientation, the shape as given included.
    for (int32_t steps = 0; steps < 6; ++steps) {
        for (const Vector2Int offset : offsets) {
            if (!PiecesGenerator::Palette::Contains(HexGrid::Rotate(Plus(pos, offset), pos, steps)))
                return false;
        }
    }
    return true;
}

// `unturned` is the unturned shape in the form of pos's column; the designed steps read the
// stored even form, which level identifiers depend on.
bool CanPlace(const PiecesGenerator::Piece& piece, const std::vector<Vector2Int>& unturned,
              Vector2Int pos, const PiecesGenerator::Palette& palette, Mode mode,
              PiecesGenerator::TurnCheck check) {
    using Palette = PiecesGenerator::Palette;
    // Most cells of a spiral lie off the palette: the first tile's test, done first.
    if (!piece.tileOffsets.empty() && !Palette::Contains(Plus(pos, piece.tileOffsets[0])))
        return false;
    // The first pass fixed tileOffsets for the parity of location.x. On a column of the other
    // parity the same numbers would draw a different shape, so a piece guessed at column 4 may
    // only go to even columns.
    if (HexGrid::Parity(pos.x) != HexGrid::Parity(piece.location.x)) return false;
    const bool turned = piece.rotation != 0;
    const std::vector<Vector2Int>& stored = piece.originalTileOffsets;
    // Contains has to come before IsFree, which indexes the palette array without a bounds check.
    auto freeCells = [&](const std::vector<Vector2Int>& offsets) {
        return std::all_of(offsets.begin(), offsets.end(), [&](Vector2Int offset) {
            const Vector2Int cell = Plus(pos, offset);
            return Palette::Contains(cell) && palette.IsFree(cell);
        });
    };
    if (!freeCells(piece.tileOffsets)) return false;
    // A turned piece needs room for its solution orientation as well as for the one shown.
    if (turned && !freeCells(stored)) return false;
    // In rotation levels the piece must be able to turn in place without leaving the palette.
    if (mode == Mode::ROTATION) {
        if (!TurnsOnPalette(stored, pos)) return false;
        // On an odd column the stored form is not the piece's real cells: test those too.
        if (check == PiecesGenerator::TurnCheck::KEEP_ON_PALETTE && HexGrid::Parity(pos.x) == 1 &&
            !TurnsOnPalette(unturned, pos))
            return false;
    }
    // No other piece may touch it.
    auto clearAround = [&](const std::vector<Vector2Int>& offsets) {
        // Neighbours off the palette count as clear, so a piece may lie against the edge. The
        // piece's own cells cause no clash because PlacePiece marks them only after this test has
        // passed.
        return std::all_of(offsets.begin(), offsets.end(), [&](Vector2Int offset) {
            const Vector2Int cell = Plus(pos, offset);
            for (int32_t d = 0; d < 6; ++d) {
                const Vector2Int n = HexGrid::GetNeighbor(cell, d);
                if (Palette::Contains(n) && !palette.IsFree(n)) return false;
            }
            return true;
        });
    };
    return clearAround(piece.tileOffsets) && (!turned || clearAround(stored));
}

}  // namespace

// Gives nothing without a board, when no decoy shape fits, or when each palette try fails. Figures
// already written to stats by then stay there.
std::optional<std::vector<PieceProperties>> PiecesGenerator::Generate(
    const BoardProperties* board, const LevelGeneratorParams& params,
    LevelGeneratorStats& stats) const {
    if (!board) return std::nullopt;
    std::vector<Piece> pieces = GetBoardPieces(*board);

    // Drawn even when the decoy chance is 0, so this step uses the same number of draws whatever
    // the parameter says.
    const float f = Random::Value();
    const bool fake = f < params.GetFakePiece();
    stats.fakePieceCount = fake ? 1 : 0;
    if (fake && !AddFakePiece(*board, pieces, params)) return std::nullopt;

    // The order is binding: offsets need the pivot and parity measured here, turning needs the
    // offsets, and the layout needs the bounds that turning recomputes.
    MeasurePieces(pieces);
    CalculateTileOffsets(pieces);
    ApplyRotations(pieces, params, stats);
    if (!PlaceOnPalette(pieces, params.GetMode(), m_turnCheck)) return std::nullopt;
    // Until this point a piece's colour equals its index. Only the colours are shuffled, so the
    // records still come out in index order.
    ShuffleColors(pieces);

    int32_t least = std::numeric_limits<int32_t>::max();
    int32_t greatest = std::numeric_limits<int32_t>::min();
    std::vector<PieceProperties> records;
    records.reserve(pieces.size());
    for (Piece& piece : pieces) {
        // Counted before the offsets are moved into the record, which leaves the vector
        // unspecified.
        const auto tiles = static_cast<int32_t>(piece.tileOffsets.size());
        least = std::min(least, tiles);
        greatest = std::max(greatest, tiles);
        records.emplace_back(piece.color, piece.location, piece.rotation, piece.fake,
                             std::move(piece.tileOffsets));
    }
    stats.pieceCount = static_cast<int32_t>(pieces.size());
    stats.pieceSizeMin = least;
    stats.pieceSizeMax = greatest;
    return records;
}

// Uses each index as the cell code to look for, so the board's codes must run from 0 without gaps.
// With codes 0, 1 and 3 the count is 3: index 2 would find no cells and code 3 would be left out.
std::vector<PiecesGenerator::Piece> PiecesGenerator::GetBoardPieces(const BoardProperties& board) {
    const int32_t count = CountBoardPieces(board);
    std::vector<Piece> pieces(static_cast<size_t>(count));
    for (int32_t index = 0; index < count; ++index) {
        Piece& piece = pieces[static_cast<size_t>(index)];
        piece.color = index;
        piece.boardPositions = GetPieceBoardPositions(board, index);
    }
    return pieces;
}

int32_t PiecesGenerator::CountBoardPieces(const BoardProperties& board) {
    std::vector<int32_t> codes;
    for (const int32_t code : board.GetCells()) {
        if (IsPlayable(code)) codes.push_back(code);
    }
    // unique drops only adjacent repeats, hence the sort: 2, 0, 0, 1, 2 becomes 0, 0, 1, 2, 2 and
    // counts as 3.
    std::sort(codes.begin(), codes.end());
    return static_cast<int32_t>(
        std::distance(codes.begin(), std::unique(codes.begin(), codes.end())));
}

// Scans column by column, top index first within each. The order matters, because MeasurePieces
// settles equal distances in favour of the earlier tile; element 0 becomes the pivot only there.
std::vector<Vector2Int> PiecesGenerator::GetPieceBoardPositions(const BoardProperties& board,
                                                                int32_t index) {
    std::vector<Vector2Int> positions;
    for (int32_t c = 0; c < board.GetWidth(); ++c) {
        for (int32_t r = 0; r < board.GetHeight(); ++r) {
            if (board.GetCell(c, r) == index) positions.push_back({c, r});
        }
    }
    return positions;
}

// Grows a random walk of hex cells from the origin and keeps the first shape that fits somewhere
// among the board's playable cells. It has to run before MeasurePieces, which gives the decoy its
// pivot and bounds like any other piece.
bool PiecesGenerator::AddFakePiece(const BoardProperties& board, std::vector<Piece>& pieces,
                                   const LevelGeneratorParams& params) {
    Piece decoy;
    // The next unused index, so colours stay 0 to n - 1 with the decoy last.
    decoy.color = static_cast<int32_t>(pieces.size());
    decoy.fake = true;
    std::vector<Vector2Int> shape;
    bool fits = false;
    for (int attempt = 0; attempt < FAKE_PIECE_MAX_ITERATIONS && !fits; ++attempt) {
        shape.assign(1, Vector2Int{0, 0});
        const int32_t size =
            Random::Range(params.GetPieceSizeMin(), PastEnd(params.GetPieceSizeMax()));
        Vector2Int current{0, 0};
        std::array<int32_t, 6> directions = {0, 1, 2, 3, 4, 5};
        // The walk makes `size` steps after the origin, so the decoy may have size + 1 tiles.
        for (int32_t step = 0; step < size; ++step) {
            Utils::Shuffle(directions);
            // Steps to the first unvisited neighbour in shuffled order. If all six are taken the
            // walk is stuck: current stays put, the remaining steps add nothing and the shape ends
            // up smaller.
            for (const int32_t d : directions) {
                const Vector2Int next = HexGrid::GetNeighbor(current, d);
                if (std::find(shape.begin(), shape.end(), next) == shape.end()) {
                    shape.push_back(next);
                    current = next;
                    break;
                }
            }
        }
        fits = CanPlacePieceOnBoard(board, shape);
    }
    if (!fits) return false;
    decoy.boardPositions = shape;
    decoy.tileOffsets = shape;
    decoy.originalTileOffsets = shape;
    // Moves the shape from the origin to the middle of the board, (4, 3) for 9 x 7. These cells
    // may coincide with real pieces' cells; that is harmless here, since Generate does not read
    // the board again and the later steps use the positions only relative to the pivot.
    const Vector2Int centre{board.GetWidth() / 2, board.GetHeight() / 2};
    for (Vector2Int& position : decoy.boardPositions)
        position = Plus(position, centre);
    pieces.push_back(std::move(decoy));
    return true;
}

// Tries each playable cell as the place for offset (0, 0) and stops at the first that takes the
// whole shape. Cells of different pieces may be mixed, and the place found is not reported.
bool PiecesGenerator::CanPlacePieceOnBoard(const BoardProperties& board,
                                           const std::vector<Vector2Int>& positions) {
    for (int32_t c = 0; c < board.GetWidth(); ++c) {
        for (int32_t r = 0; r < board.GetHeight(); ++r) {
            if (!IsPlayable(board.GetCell(c, r))) continue;
            const bool fits = std::all_of(positions.begin(), positions.end(), [&](Vector2Int p) {
                // GetCell reads outside the board as no cell.
                return IsPlayable(board.GetCell(p.x + c, p.y + r));
            });
            if (fits) return true;
        }
    }
    return false;
}

// Sets bounds, size, pivot and parity from boardPositions. A piece without cells is skipped and
// keeps its defaults.
void PiecesGenerator::MeasurePieces(std::vector<Piece>& pieces) {
    for (Piece& piece : pieces) {
        if (piece.boardPositions.empty()) continue;
        Vector2Int least = piece.boardPositions[0], greatest = piece.boardPositions[0];
        // The positions are only compared with one another, so what counts is that the three calls
        // in this method pass the same grid size.
        Vector2 low = HexGrid::GetCenteredPixelPosition(least.x, least.y, 9, 9), high = low;
        for (const Vector2Int p : piece.boardPositions) {
            least = {std::min(least.x, p.x), std::min(least.y, p.y)};
            greatest = {std::max(greatest.x, p.x), std::max(greatest.y, p.y)};
            const Vector2 pixel = HexGrid::GetCenteredPixelPosition(p.x, p.y, 9, 9);
            low = {std::min(low.x, pixel.x), std::min(low.y, pixel.y)};
            high = {std::max(high.x, pixel.x), std::max(high.y, pixel.y)};
        }
        piece.topLeft = least;
        piece.bottomRight = greatest;
        piece.width = greatest.x - least.x + 1;
        piece.height = greatest.y - least.y + 1;

        // The centre is taken in pixels rather than in columns and rows, because neighbouring hex
        // columns are staggered and a row number alone does not tell how high a tile sits.
        const Vector2 centre = low + (high - low) / 2.0f;
        size_t nearest = 0;
        float best = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < piece.boardPositions.size(); ++i) {
            const Vector2Int p = piece.boardPositions[i];
            const float distance =
                Vector2::Distance(HexGrid::GetCenteredPixelPosition(p.x, p.y, 9, 9), centre);
            if (distance < best) {  // ties keep the earlier tile
                best = distance;
                nearest = i;
            }
        }
        piece.pivot = piece.boardPositions[nearest];
        // Puts the pivot at element 0, which RotatePiece takes as its centre of rotation.
        std::swap(piece.boardPositions[0], piece.boardPositions[nearest]);
        piece.parity = piece.pivot.x % 2;  // -1 for negative odd columns
    }
}

void PiecesGenerator::CalculateTileOffsets(std::vector<Piece>& pieces) {
    for (Piece& piece : pieces) {
        piece.tileOffsets.clear();
        for (const Vector2Int p : piece.boardPositions) {
            Vector2Int offset{p.x - piece.pivot.x, p.y - piece.pivot.y};
            // Seen from an odd column, to the even form.
            if (piece.parity == 1 && std::abs(offset.x) % 2 == 1) --offset.y;
            piece.tileOffsets.push_back(offset);
        }
        // RotatePiece and ShiftParity change tileOffsets only, so this copy keeps the solution
        // orientation in the even form.
        piece.originalTileOffsets = piece.tileOffsets;
    }
}

void PiecesGenerator::ApplyRotations(std::vector<Piece>& pieces, const LevelGeneratorParams& params,
                                     LevelGeneratorStats& stats) {
    if (params.GetMode() != Mode::ROTATION) return;
    std::vector<Piece*> candidates;
    for (Piece& piece : pieces) {
        // A single tile looks the same after any turn, so it would waste one of the turns; the
        // decoy is left out too.
        if (!piece.fake && piece.tileOffsets.size() > 1) candidates.push_back(&piece);
    }
    // The upper bound is exclusive here.
    int32_t count = Random::Range(params.GetRotatedPiecesMin(), params.GetRotatedPiecesMax());
    // Asked for 3 with only 2 candidates, it turns 2, and the statistic records that lower number.
    count = std::min(count, static_cast<int32_t>(candidates.size()));
    stats.rotatedPieceCount = count;
    std::vector<int32_t> order(candidates.size());
    std::iota(order.begin(), order.end(), 0);
    // Taking the first entries of a shuffled order picks pieces at random without choosing one
    // twice.
    Utils::Shuffle(order);
    for (int32_t i = 0; i < count; ++i)
        RotatePiece(*candidates[static_cast<size_t>(order[static_cast<size_t>(i)])]);
}

// Turns the shown offsets about the pivot and measures the bounds again. The draw is 1 to 5, so
// rotation never ends up 0 here, which lets CanPlace read a non-zero rotation as turned.
void PiecesGenerator::RotatePiece(Piece& piece) {
    const int32_t steps = Random::Range(1, 6);
    const Vector2Int c = piece.boardPositions[0];
    Vector2Int least{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
    Vector2Int greatest{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};
    for (Vector2Int& offset : piece.tileOffsets) {
        const Vector2Int p = HexGrid::AddOffset(offset, c);
        const Vector2Int q = HexGrid::Rotate(p, c, steps);
        offset = HexGrid::SubtractOffset(q, c);
        // The pivot does not move, so these bounds stay comparable with piece.pivot; the first
        // pass uses the differences between them.
        least = {std::min(least.x, q.x), std::min(least.y, q.y)};
        greatest = {std::max(greatest.x, q.x), std::max(greatest.y, q.y)};
    }
    piece.topLeft = least;
    piece.bottomRight = greatest;
    piece.width = greatest.x - least.x + 1;
    piece.height = greatest.y - least.y + 1;
    // The steps still missing to a full turn: turned by 2, the piece needs 4 more to reach its
    // solution orientation.
    piece.rotation = 6 - steps;
}

bool PiecesGenerator::PlaceOnPalette(std::vector<Piece>& pieces, Mode mode, TurnCheck check) {
    // Such a piece would wait for a palette row for ever.
    if (std::any_of(pieces.begin(), pieces.end(),
                    [](const Piece& p) { return p.width >= PALETTE_ROW_LIMIT; }))
        return false;
    // Each try lays out fresh copies; assigning over the last try's copies keeps their buffers.
    std::vector<Piece> clones;
    for (int i = 0; i < PALETTE_LAYOUT_ITERATIONS; ++i) {
        // Both passes write into the copies, and ShiftParity must not be applied twice to the same
        // offsets, so each try starts from the untouched pieces. On failure the caller's pieces
        // are unchanged.
        clones = pieces;
        PaletteLayoutFirstPass(clones);
        if (PaletteLayoutSecondPass(clones, mode, check)) {
            pieces = std::move(clones);
            return true;
        }
    }
    return false;
}

// Deals the pieces in random order into rows and gives each a first location, without testing for
// overlaps. Each width must be below PALETTE_ROW_LIMIT, as PlaceOnPalette checks beforehand;
// otherwise the filling loop would not end.
void PiecesGenerator::PaletteLayoutFirstPass(std::vector<Piece>& pieces) {
    // Up to a hundred layouts per level: the order and the rows keep their memory between them.
    thread_local std::vector<size_t> order;
    thread_local std::vector<std::vector<size_t>> rows;
    order.resize(pieces.size());
    std::iota(order.begin(), order.end(), size_t{0});
    Utils::Shuffle(order);

    size_t rowCount = 1;
    // rows may still hold more rows than this layout needs, so all are emptied and rowCount, not
    // rows.size(), tells how many are in use.
    for (auto& row : rows)
        row.clear();
    if (rows.empty()) rows.emplace_back();
    int32_t used = 0;
    size_t next = 0;
    while (next < order.size()) {
        const int32_t width = pieces[order[next]].width;
        // The extra 1 is the gap column. Widths 5, 5, 5: used goes 0, 6, 12, and 12 + 5 is not
        // below 16, so the third piece opens a new row and is tested again with used at 0.
        if (used + width < PALETTE_ROW_LIMIT) {
            rows[rowCount - 1].push_back(order[next++]);
            used += width + 1;
        } else {
            if (++rowCount > rows.size()) rows.emplace_back();
            used = 0;
        }
    }

    for (size_t row = 0; row < rowCount; ++row) {
        int32_t total = 0;
        for (const size_t index : rows[row])
            total += pieces[index].width;
        const auto count = static_cast<int32_t>(rows[row].size());
        // Centres the row on 17 columns: 17 less the widths less count - 1 gaps, halved. Widths 3
        // and 4 give (18 - 7 - 2) / 2 = 4, so they take columns 4 to 6 and 8 to 11.
        int32_t x = (18 - total - count) / 2;
        for (const size_t index : rows[row]) {
            Piece& piece = pieces[index];
            // x goes from the piece's left edge to its pivot column, since location is the pivot's
            // cell; the last line of the loop takes it past the right edge and the gap.
            x += piece.pivot.x - piece.topLeft.x;
            if (x % 2 != 0) ShiftParity(piece);
            piece.location.x = x;
            // A single row puts the pivots on row 3, the middle of seven. With more than two rows,
            // the third and later ones share the second's starting height, and the second pass
            // moves them apart.
            if (rowCount == 1) {
                piece.location.y = 3;
            } else if (row == 0) {
                piece.location.y = piece.pivot.y - piece.topLeft.y + 1;  // top edge on row 1
            } else {
                piece.location.y = piece.pivot.y - piece.bottomRight.y + 5;  // bottom on row 5
            }
            x += piece.bottomRight.x - piece.pivot.x + 2;
        }
    }
}

// Settles the pieces in index order, each on the first cell of its spiral that passes. Placed
// pieces are not moved again, so one that finds no cell fails the whole layout and PlaceOnPalette
// starts another.
bool PiecesGenerator::PaletteLayoutSecondPass(std::vector<Piece>& pieces, Mode mode,
                                              TurnCheck check) {
    Palette palette;
    // Up to a hundred layouts per level: the shape's memory is kept between them.
    thread_local std::vector<Vector2Int> unturned;
    for (Piece& piece : pieces) {
        const int32_t direction = Random::Range(0, 6);
        // Only cells of the location's parity can pass, so one form of the unturned shape.
        UnturnedAt(piece, piece.location.x, unturned);
        Vector2Int found{};
        // Most cells of a spiral put the first tile off the palette: told apart here, without
        // the call.
        const bool tiled = !piece.tileOffsets.empty();
        const Vector2Int first = tiled ? piece.tileOffsets[0] : Vector2Int{};
        const bool placed = HexGrid::VisitSpiral(
            piece.location.x, piece.location.y, SPIRAL_RADIUS, direction, [&](Vector2Int cell) {
                // VisitSpiral returns only whether a cell was accepted, so the cell is noted
                // before it is tested; after a success it is the one that ended the visit.
                found = cell;
                if (tiled && !Palette::Contains(Plus(cell, first))) return false;
                return CanPlace(piece, unturned, cell, palette, mode, check);
            });
        if (!placed) return false;
        PlacePiece(piece, found, palette);
    }
    return true;
}

// Converts even-form offsets to the odd form, (1, -1) to (1, 0). It only ever adds, so a second
// call would not undo the first but push the tiles down again.
void PiecesGenerator::ShiftParity(Piece& piece) {
    for (Vector2Int& offset : piece.tileOffsets) {
        if (std::abs(offset.x) % 2 == 1) ++offset.y;
    }
    piece.parity = 1 - piece.parity;
}

// Tests a single cell, building the unturned shape for it. The second pass calls CanPlace directly
// instead, with one shape prepared for the whole spiral.
bool PiecesGenerator::CanPlacePiece(const Piece& piece, Vector2Int pos, const Palette& palette,
                                    Mode mode, TurnCheck check) {
    std::vector<Vector2Int> unturned;
    UnturnedAt(piece, pos.x, unturned);
    return CanPlace(piece, unturned, pos, palette, mode, check);
}

// Use writes without a bounds check, so the position must have passed CanPlace. Only the shown
// tiles are marked; pieces placed later keep clear of those.
void PiecesGenerator::PlacePiece(Piece& piece, Vector2Int pos, Palette& palette) {
    for (const Vector2Int offset : piece.tileOffsets)
        palette.Use(Plus(pos, offset));
    piece.location = pos;
}

// Deals 0 to n - 1 once each, the decoy included, so no two pieces share a colour.
void PiecesGenerator::ShuffleColors(std::vector<Piece>& pieces) {
    std::vector<int32_t> colors(pieces.size());
    std::iota(colors.begin(), colors.end(), 0);
    Utils::Shuffle(colors);
    for (size_t i = 0; i < pieces.size(); ++i)
        pieces[i].color = colors[i];
}

}  // namespace tessel
