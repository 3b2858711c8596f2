/*
 * Ties the puzzle model to the tiles and pieces on screen. Load builds both from a level, reusing
 * tile pools that Init creates once. While a piece is dragged, its position is turned into a
 * candidate move, which is remembered and shown as a footprint; CanPlace and Place then work from
 * that remembered move, not from the piece's current position. The model decides what is legal and
 * who occupies a cell, so a change goes to the model first, then to m_pieces, and SyncCells copies
 * the outcome into the playable cells.
 */
#include "play/Board.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Node.h"
#include "level/HexGrid.h"
#include "level/LevelProperties.h"
#include "play/Piece.h"
#include "play/Tile.h"
#include "util/Utils.h"

namespace tessel {

using engine::Vector2;
using engine::Vector2Int;

// Runs its body once. Load calls it first, so the pools exist by the time tiles are shown,
// whichever of the two a caller reaches first.
void Board::Init() {
    if (m_initialized) return;
    m_initialized = true;
    Utils::BindNode(m_piecesContainer, "Pieces", GetNode());
    if (!m_piecesContainer) m_piecesContainer = GetNode();
    CreatePool(m_borderTiles, "Border", static_cast<int>(Tile::Type::BORDER));
    CreatePool(m_backgroundTiles, "Background", static_cast<int>(Tile::Type::BACKGROUND));
    CreatePool(m_footprintTiles, "Footprint", static_cast<int>(Tile::Type::FOOTPRINT));
    // -1 marks a cell without a playable entry. Zero would not do, since 0 is the index of the
    // first playable cell.
    for (auto& column : m_cellIndex)
        column.fill(-1);
}

// Makes one inactive tile for each position of the largest board, so that Load only has to move,
// retype and toggle tiles. When the named container is not found, the tiles hang directly under
// the board's own node.
void Board::CreatePool(Pool& pool, const char* containerName, int type) {
    engine::Node* container = nullptr;
    Utils::BindNode(container, containerName, GetNode());
    if (!container) container = GetNode();
    for (int32_t x = 0; x < MAX_WIDTH; ++x) {
        for (int32_t y = 0; y < MAX_HEIGHT; ++y) {
            Tile* tile = Tile::Create(container, static_cast<Tile::Type>(type));
            tile->GetNode()->SetActive(false);
            pool[static_cast<size_t>(x)][static_cast<size_t>(y)] = tile;
        }
    }
}

void Board::OnEnable() {
    // Every board hears every piece: it follows only its own.
    m_draggedToken = Piece::OnDragged.Subscribe(*this, [this](Piece* piece) {
        if (piece && piece->board() == this) OnPieceDragged(piece);
    });
    // Release only drops the footprint and places nothing. Place needs the remembered move, so for
    // a drop to succeed it has to run before this handler clears it.
    m_releasedToken = Piece::OnReleased.Subscribe(*this, [this](Piece* piece) {
        if (piece && piece->board() == this) ClearFootprint();
    });
}

// The handlers capture this board, so the tokens stored by OnEnable are given back here to end
// both subscriptions.
void Board::OnDisable() {
    Piece::OnDragged.Unsubscribe(&m_draggedToken);
    Piece::OnReleased.Unsubscribe(&m_releasedToken);
}

Vector2 Board::GetCellPosition(int32_t x, int32_t y) const {
    return HexGrid::GetCenteredPixelPosition(x, y, width(), height());
}

void Board::Load(const LevelProperties& level, bool turnsAllowed) {
    Init();
    m_properties = level.GetBoard();
    m_model = PuzzleModel(level, turnsAllowed);
    // Sized from the model just built, with a null slot for each piece index; a slot is filled
    // when its piece is placed.
    m_pieces.assign(static_cast<size_t>(m_model.PieceCount()), nullptr);
    m_playableCells.clear();
    // Forgetting the cells without hiding their tiles is enough here, because the loop below
    // switches off the footprint tile at each position.
    m_footprintCells.clear();
    m_footprintMove.reset();
    for (auto& column : m_cellIndex)
        column.fill(-1);
    for (int32_t x = 0; x < MAX_WIDTH; ++x) {
        for (int32_t y = 0; y < MAX_HEIGHT; ++y) {
            const size_t ix = static_cast<size_t>(x), iy = static_cast<size_t>(y);
            Tile* border = m_borderTiles[ix][iy];
            Tile* background = m_backgroundTiles[ix][iy];
            Tile* footprint = m_footprintTiles[ix][iy];
            const int32_t code = m_properties.GetCell(x, y);
            if (code == BoardProperties::EMPTY_CELL) {
                border->GetNode()->SetActive(false);
                background->GetNode()->SetActive(false);
                footprint->GetNode()->SetActive(false);
                continue;
            }
            const Vector2 p = GetCellPosition(x, y);
            border->SetPosition(p);
            border->GetNode()->SetActive(true);
            // A locked cell is drawn but gets no entry in m_playableCells, so its index stays -1
            // and GetPiece returns null for it.
            background->SetType(code == BoardProperties::LOCKED_CELL ? Tile::Type::LOCKED
                                                                     : Tile::Type::BACKGROUND);
            background->SetPosition(p);
            background->GetNode()->SetActive(true);
            footprint->SetPosition(p);
            footprint->GetNode()->SetActive(false);
            if (code != BoardProperties::LOCKED_CELL) {
                // The size before the push is the index the new entry will have: the first
                // playable cell gets 0, the second 1.
                m_cellIndex[ix][iy] = static_cast<int16_t>(m_playableCells.size());
                m_playableCells.push_back({{x, y}, p, nullptr});
            }
        }
    }
}

// Returns the raw cell code, so besides piece indices a caller can receive EMPTY_CELL or
// LOCKED_CELL.
int32_t Board::GetCorrectPieceIndex(int32_t x, int32_t y) const {
    return m_properties.GetCell(x, y);
}

Piece* Board::GetPiece(int32_t x, int32_t y) const {
    if (x < 0 || x >= MAX_WIDTH || y < 0 || y >= MAX_HEIGHT) return nullptr;
    const int16_t i = m_cellIndex[static_cast<size_t>(x)][static_cast<size_t>(y)];
    return i < 0 ? nullptr : m_playableCells[static_cast<size_t>(i)].piece;
}

// Out-of-range coordinates throw from at(); a negative one becomes a huge size_t and throws as
// well. Callers that may leave the board check first, as ShowFootprintTile does.
Tile* Board::footprintTile(int32_t x, int32_t y) const {
    return m_footprintTiles.at(static_cast<size_t>(x)).at(static_cast<size_t>(y));
}
Tile* Board::backgroundTile(int32_t x, int32_t y) const {
    return m_backgroundTiles.at(static_cast<size_t>(x)).at(static_cast<size_t>(y));
}
Tile* Board::borderTile(int32_t x, int32_t y) const {
    return m_borderTiles.at(static_cast<size_t>(x)).at(static_cast<size_t>(y));
}

// Rounds to a column, then compares the nearest cell in that column and in its two neighbours. A
// point 2.4 columns right of the origin rounds to 2, so columns 1, 2 and 3 are tried. The result
// is not clamped and may lie outside the board, so callers must test it before using it as an
// index.
Vector2Int Board::NearestCell(Vector2 position) const {
    const Vector2 origin = GetCellPosition(0, 0);
    const auto column =
        static_cast<int32_t>(std::lround((position.x - origin.x) / HexGrid::CELL_DX));
    Vector2Int best{column, 0};
    float bestDistance = std::numeric_limits<float>::max();
    // A point may lie nearer to a cell of the next column than to its own column's centre line.
    for (int32_t c = column - 1; c <= column + 1; ++c) {
        const float top = GetCellPosition(c, 0).y;
        // Rows count downwards while y grows upwards, hence top minus position. The top is taken
        // per column because it need not be the same in neighbouring columns.
        const auto row = static_cast<int32_t>(std::lround((top - position.y) / HexGrid::CELL_DY));
        const float d = Vector2::Distance(GetCellPosition(c, row), position);
        if (d < bestDistance) {
            bestDistance = d;
            best = {c, row};
        }
    }
    return best;
}

// Collects the free playable cells that the piece's tiles lie close to, at most one per tile and
// in tile order. The output is emptied first, so an invalid piece yields an empty list and not the
// previous result.
void Board::GetCoveredCells(const Piece* piece, std::vector<Vector2Int>& out) const {
    out.clear();
    if (!piece || piece->index() < 0 || piece->index() >= m_model.PieceCount()) return;
    const Vector2 origin = piece->position();
    // Far outside the board the grid arithmetic would overflow; nothing snaps there anyway.
    constexpr float FAR = 1e6f;
    // Written as a negated "less than" so that NaN is rejected too: comparisons with NaN are
    // false, whereas testing for "greater than FAR" would let it through to the rounding.
    if (!(std::abs(origin.x) < FAR && std::abs(origin.y) < FAR)) return;
    const Vector2Int anchor = NearestCell(origin);
    // The steps depend on the parity of the anchor's column, so they have to be fetched again
    // whenever the anchor changes.
    const auto steps =
        m_model.TileSteps(piece->index(), piece->rotation(), HexGrid::Parity(anchor.x));
    constexpr float LIMIT = CELL_SNAP_THRESHOLD * CELL_SNAP_THRESHOLD;
    const auto& tiles = piece->tiles();
    // Cells are further apart than two snap distances, so a tile can only snap to the cell its
    // step from the anchor names.
    for (size_t i = 0; i < tiles.size() && i < steps.size(); ++i) {
        const Vector2Int cell{anchor.x + steps[i].x, anchor.y + steps[i].y};
        if (!m_model.IsPlayable(cell) || m_model.PieceAt(cell) != PuzzleModel::NO_PIECE) continue;
        const Vector2 centre = origin + tiles[i]->position();
        const Vector2 p = GetCellPosition(cell.x, cell.y);
        const float dx = p.x - centre.x;
        const float dy = p.y - centre.y;
        // Squared values are compared, which saves the root. Offsets of 3 and 4 give 25, so that
        // tile snaps only if the threshold is above 5; a distance equal to the threshold does not
        // count.
        if (dx * dx + dy * dy < LIMIT) out.push_back(cell);
    }
}

// Gives a move only when each tile has snapped: a piece of four tiles with three covered cells
// gives none. It also leaves the covered cells in m_covered, which OnPieceDragged reads straight
// afterwards.
std::optional<Move> Board::SnappedMove(const Piece* piece) const {
    GetCoveredCells(piece, m_covered);
    if (!piece || m_covered.empty() || m_covered.size() != piece->tiles().size())
        return std::nullopt;
    const Vector2Int anchor = NearestCell(piece->position());
    const Move move{piece->index(), anchor, piece->rotation()};
    if (!m_model.CanPlace(move)) return std::nullopt;
    return move;
}

// Rebuilds the piece pointer of each playable cell from the model. It looks pieces up in m_pieces,
// so a newly placed piece must be stored there before this is called.
void Board::SyncCells() {
    for (PlayableCell& cell : m_playableCells) {
        const int32_t index = m_model.PieceAt(cell.cell);
        cell.piece = index >= 0 && static_cast<size_t>(index) < m_pieces.size()
                         ? m_pieces[static_cast<size_t>(index)]
                         : nullptr;
    }
}

void Board::ShowFootprintTile(Vector2Int cell, bool shown) {
    if (cell.x < 0 || cell.x >= MAX_WIDTH || cell.y < 0 || cell.y >= MAX_HEIGHT) return;
    footprintTile(cell.x, cell.y)->GetNode()->SetActive(shown);
}

void Board::ClearFootprint() {
    for (const Vector2Int cell : m_footprintCells)
        ShowFootprintTile(cell, false);
    m_footprintCells.clear();
    m_footprintMove.reset();
}

// A snapping position replaces the footprint at once. A position that does not snap keeps the old
// one until the piece is further than PIECE_SNAP_THRESHOLD from the footprint's first cell, so
// small movements neither make it flicker nor lose the move.
void Board::OnPieceDragged(Piece* piece) {
    if (!piece || piece->board() != this) return;
    if (const std::optional<Move> move = SnappedMove(piece)) {
        ClearFootprint();
        m_footprintMove = move;
        for (const Vector2Int cell : m_covered) {
            m_footprintCells.push_back(cell);
            ShowFootprintTile(cell, true);
        }
        return;
    }
    if (!m_footprintCells.empty()) {
        const Vector2Int first = m_footprintCells.front();
        if (Vector2::Distance(piece->position(), GetCellPosition(first.x, first.y)) >
            PIECE_SNAP_THRESHOLD)
            ClearFootprint();
    }
}

// The footprint must belong to this piece, and the model is asked again because the board may have
// changed since the move was remembered.
bool Board::CanPlace(const Piece* piece) const {
    return piece && m_footprintMove && m_footprintMove->piece == piece->index() &&
           m_model.CanPlace(*m_footprintMove);
}

bool Board::Place(Piece* piece) {
    if (!CanPlace(piece)) {
        ClearFootprint();
        return false;
    }
    // CanPlace has just succeeded, so the optional is known to hold a move.
    const Move move = *m_footprintMove;
    m_model.Place(move);
    m_pieces[static_cast<size_t>(move.piece)] = piece;
    SyncCells();
    piece->GetNode()->SetParent(m_piecesContainer, true);
    piece->SetPosition(GetCellPosition(move.cell.x, move.cell.y));
    ClearFootprint();
    return true;
}

// Places a given move without needing a footprint. The model's Place comes last in the condition,
// so a null or mismatched piece is turned away before the model is touched.
bool Board::PlaceMove(Piece* piece, const Move& move) {
    if (!piece || move.piece != piece->index() || !m_model.Place(move)) return false;
    m_pieces[static_cast<size_t>(move.piece)] = piece;
    SyncCells();
    piece->GetNode()->SetParent(m_piecesContainer, true);
    piece->SetPosition(GetCellPosition(move.cell.x, move.cell.y));
    return true;
}

// Lists the placements in ascending piece index, skipping pieces that have none.
std::vector<Move> Board::Moves() const {
    std::vector<Move> moves;
    for (int32_t piece = 0; piece < m_model.PieceCount(); ++piece) {
        if (const std::optional<Move> move = m_model.Placement(piece)) moves.push_back(*move);
    }
    return moves;
}

bool Board::PlaceInCorrectPosition(Piece* piece) {
    if (!piece || piece->fake() || piece->index() < 0 || piece->index() >= m_model.PieceCount())
        return false;
    if (piece->tiles().empty()) return false;
    constexpr float BIG = std::numeric_limits<float>::max();
    // The smallest x and the smallest y are found separately and may come from different tiles.
    // The solution cells below are measured the same way, so the two corners correspond as long as
    // the tiles already have the solution's orientation; no rotation is set here.
    Vector2 tilesMin{BIG, BIG};
    for (const Tile* tile : piece->tiles()) {
        tilesMin.x = std::min(tilesMin.x, tile->position().x);
        tilesMin.y = std::min(tilesMin.y, tile->position().y);
    }
    Vector2 cellsMin{BIG, BIG};
    for (const Vector2Int cell : m_model.PlayableCells()) {
        if (m_model.SolutionAt(cell) != piece->index()) continue;
        const Vector2 p = GetCellPosition(cell.x, cell.y);
        cellsMin.x = std::min(cellsMin.x, p.x);
        cellsMin.y = std::min(cellsMin.y, p.y);
    }
    // Up to here the board has only been read, so a refusal by the model leaves m_pieces and the
    // piece's node as they were.
    if (!m_model.PlaceSolution(piece->index())) return false;
    m_pieces[static_cast<size_t>(piece->index())] = piece;
    SyncCells();
    piece->GetNode()->SetParent(m_piecesContainer, true);
    // Moves the piece so that both corners meet. With tilesMin (-1, -2) and cellsMin (5, 3) the
    // position is (6, 5), which puts the leftmost tile at x 5 and the lowest at y 3.
    piece->SetPosition(cellsMin - tilesMin);
    return true;
}

// The footprint goes in any case, even when the piece is null or is not the one this board holds.
void Board::Remove(const Piece* piece) {
    ClearFootprint();
    if (!piece) return;
    // Only the piece the board holds under that number leaves.
    const int32_t index = piece->index();
    if (index < 0 || static_cast<size_t>(index) >= m_pieces.size() ||
        m_pieces[static_cast<size_t>(index)] != piece)
        return;
    m_model.Remove(index);
    SyncCells();
}

bool Board::IsSolved() const {
    return m_model.IsSolved();
}

// Compares the object as well as the index, so a different piece with the same index gets false
// even if the model has that index in its solution place.
bool Board::IsPieceInCorrectPosition(const Piece* piece) const {
    if (!piece || piece->index() < 0 || static_cast<size_t>(piece->index()) >= m_pieces.size() ||
        m_pieces[static_cast<size_t>(piece->index())] != piece)
        return false;
    return m_model.IsPieceInSolution(piece->index());
}

}  // namespace tessel
