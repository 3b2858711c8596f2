#include "play/Board.h"

#include <algorithm>
#include <limits>

#include "engine/Node.h"
#include "level/HexGrid.h"
#include "play/Piece.h"
#include "play/Tile.h"
#include "util/Utils.h"

namespace tessel {

using engine::Vector2;
using engine::Vector2Int;

void Board::Init() {
    if (m_initialized) return;
    m_initialized = true;
    Utils::BindNode(m_piecesContainer, "Pieces", GetNode());
    if (!m_piecesContainer) m_piecesContainer = GetNode();
    CreatePool(m_borderTiles, "Border", static_cast<int>(Tile::Type::BORDER));
    CreatePool(m_backgroundTiles, "Background", static_cast<int>(Tile::Type::BACKGROUND));
    CreatePool(m_footprintTiles, "Footprint", static_cast<int>(Tile::Type::FOOTPRINT));
    for (auto& column : m_cellIndex)
        column.fill(-1);
}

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
    m_draggedToken = Piece::OnDragged.Subscribe([this](Piece* piece) { OnPieceDragged(piece); });
    m_releasedToken = Piece::OnReleased.Subscribe([this](Piece*) { ClearFootprint(); });
}

void Board::OnDisable() {
    Piece::OnDragged.Unsubscribe(&m_draggedToken);
    Piece::OnReleased.Unsubscribe(&m_releasedToken);
}

Vector2 Board::GetCellPosition(int32_t x, int32_t y) const {
    return HexGrid::GetCenteredPixelPosition(x, y, width(), height());
}

void Board::Load(const BoardProperties& props) {
    Init();
    m_properties = props;
    m_playableCells.clear();
    m_footprintCells.clear();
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
            background->SetType(code == BoardProperties::LOCKED_CELL ? Tile::Type::LOCKED
                                                                     : Tile::Type::BACKGROUND);
            background->SetPosition(p);
            background->GetNode()->SetActive(true);
            footprint->SetPosition(p);
            footprint->GetNode()->SetActive(false);
            if (code != BoardProperties::LOCKED_CELL) {
                m_cellIndex[ix][iy] = static_cast<int16_t>(m_playableCells.size());
                m_playableCells.push_back({{x, y}, p, nullptr});
            }
        }
    }
}

int32_t Board::GetCorrectPieceIndex(int32_t x, int32_t y) const {
    return m_properties.GetCell(x, y);
}

Piece* Board::GetPiece(int32_t x, int32_t y) const {
    if (x < 0 || x >= MAX_WIDTH || y < 0 || y >= MAX_HEIGHT) return nullptr;
    const int16_t i = m_cellIndex[static_cast<size_t>(x)][static_cast<size_t>(y)];
    return i < 0 ? nullptr : m_playableCells[static_cast<size_t>(i)].piece;
}

Tile* Board::footprintTile(int32_t x, int32_t y) const {
    return m_footprintTiles.at(static_cast<size_t>(x)).at(static_cast<size_t>(y));
}
Tile* Board::backgroundTile(int32_t x, int32_t y) const {
    return m_backgroundTiles.at(static_cast<size_t>(x)).at(static_cast<size_t>(y));
}
Tile* Board::borderTile(int32_t x, int32_t y) const {
    return m_borderTiles.at(static_cast<size_t>(x)).at(static_cast<size_t>(y));
}

void Board::GetCoveredCells(const Piece* piece, std::vector<Vector2Int>& out) const {
    out.clear();
    if (!piece) return;
    const Vector2 origin = piece->position();
    constexpr float LIMIT = CELL_SNAP_THRESHOLD * CELL_SNAP_THRESHOLD;
    for (const Tile* tile : piece->tiles()) {
        const Vector2 centre = origin + tile->position();
        for (const PlayableCell& cell : m_playableCells) {
            if (cell.piece) continue;
            const float dx = cell.position.x - centre.x;
            const float dy = cell.position.y - centre.y;
            if (dx * dx + dy * dy < LIMIT) {
                out.push_back(cell.cell);
                break;
            }
        }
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
}

void Board::OnPieceDragged(Piece* piece) {
    if (!piece) return;
    GetCoveredCells(piece, m_covered);
    if (m_covered.size() == piece->tiles().size()) {
        ClearFootprint();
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

bool Board::CanPlace(const Piece* piece) const {
    return piece && !m_footprintCells.empty() && m_footprintCells.size() == piece->tiles().size();
}

bool Board::Place(Piece* piece) {
    if (!CanPlace(piece)) {
        ClearFootprint();
        return false;
    }
    for (const Vector2Int cell : m_footprintCells) {
        const int16_t i = m_cellIndex[static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)];
        if (i >= 0) m_playableCells[static_cast<size_t>(i)].piece = piece;
    }
    piece->GetNode()->SetParent(m_piecesContainer, true);
    const Vector2Int first = m_footprintCells.front();
    piece->SetPosition(GetCellPosition(first.x, first.y));
    ClearFootprint();
    return true;
}

bool Board::PlaceInCorrectPosition(Piece* piece) {
    if (!piece || piece->fake()) return false;
    constexpr float BIG = std::numeric_limits<float>::max();
    Vector2 tilesMin{BIG, BIG};
    for (const Tile* tile : piece->tiles()) {
        tilesMin.x = std::min(tilesMin.x, tile->position().x);
        tilesMin.y = std::min(tilesMin.y, tile->position().y);
    }
    Vector2 cellsMin{BIG, BIG};
    bool any = false;
    for (int32_t x = 0; x < width(); ++x) {
        for (int32_t y = 0; y < height(); ++y) {
            if (GetCorrectPieceIndex(x, y) != piece->index()) continue;
            const Vector2 p = GetCellPosition(x, y);
            cellsMin.x = std::min(cellsMin.x, p.x);
            cellsMin.y = std::min(cellsMin.y, p.y);
            any = true;
        }
    }
    if (!any || piece->tiles().empty()) return false;
    piece->GetNode()->SetParent(m_piecesContainer, true);
    piece->SetPosition(cellsMin - tilesMin);
    for (PlayableCell& cell : m_playableCells) {
        if (GetCorrectPieceIndex(cell.cell.x, cell.cell.y) == piece->index()) cell.piece = piece;
    }
    return true;
}

void Board::Remove(const Piece* piece) {
    ClearFootprint();
    for (PlayableCell& cell : m_playableCells) {
        if (cell.piece == piece) cell.piece = nullptr;
    }
}

bool Board::IsSolved() const {
    return std::none_of(m_playableCells.begin(), m_playableCells.end(),
                        [](const PlayableCell& c) { return c.piece == nullptr; });
}

bool Board::IsPieceInCorrectPosition(const Piece* piece) const {
    if (!piece) return false;
    int count = 0;
    for (const PlayableCell& cell : m_playableCells) {
        if (cell.piece == piece && GetCorrectPieceIndex(cell.cell.x, cell.cell.y) == piece->index())
            ++count;
    }
    return count == static_cast<int>(piece->tiles().size());
}

}  // namespace tessel
