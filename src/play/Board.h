#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "level/BoardProperties.h"
#include "level/Move.h"
#include "level/PuzzleModel.h"

namespace engine {
class Node;
}

namespace tessel {

class LevelProperties;
class Piece;
class Tile;

// The level's board on screen: draws its cells, shows the footprint of a dragged piece and
// snaps a dropped piece onto it. It turns piece positions into moves of its puzzle model and
// leaves every rule (what fits, what is covered, when the level is solved) to the model.
//
// Positions are the centred cell positions of the board's grid, in the frame of its "Pieces"
// child; the level's dragging container shares that frame, so piece positions compare directly.
class Board : public engine::Component {
public:
    static constexpr int32_t MAX_WIDTH = 9;
    static constexpr int32_t MAX_HEIGHT = 9;
    static constexpr float CELL_SNAP_THRESHOLD = 43.6f;
    static constexpr float PIECE_SNAP_THRESHOLD = 218.0f;

    // A playable cell, its position and the piece covering it (or none).
    struct PlayableCell {
        engine::Vector2Int cell;
        engine::Vector2 position;
        Piece* piece = nullptr;
    };

    // Binds "Pieces" and creates the three pools of 9 x 9 tiles.
    void Init();
    // Shows the level's board with every cell free; `turnsAllowed` for rotation levels.
    void Load(const LevelProperties& level, bool turnsAllowed);

    int32_t width() const { return m_properties.GetWidth(); }
    int32_t height() const { return m_properties.GetHeight(); }
    // The cell's code: the piece covering it in the solution, -2 locked, -1 none or outside.
    int32_t GetCorrectPieceIndex(int32_t x, int32_t y) const;
    // The centred position of a cell.
    engine::Vector2 GetCellPosition(int32_t x, int32_t y) const;

    bool CanPlace(const Piece* piece) const;
    bool Place(Piece* piece);
    bool PlaceInCorrectPosition(Piece* piece);
    // Lays the piece by a move of the model (a kept arrangement given back), at the cell's
    // position; false, changing nothing, when the model does not allow the move.
    bool PlaceMove(Piece* piece, const Move& move);
    // How the pieces on the board lie, by piece number (pieces laid as solved are left out).
    std::vector<Move> Moves() const;
    void Remove(const Piece* piece);
    bool IsSolved() const;
    bool IsPieceInCorrectPosition(const Piece* piece) const;

    // The free playable cells the piece's tiles would snap to where it is now: at most one per
    // tile, in tile order. `out` is cleared first.
    void GetCoveredCells(const Piece* piece, std::vector<engine::Vector2Int>& out) const;
    // The move the piece would make dropped where it is now, when every tile snaps to a cell.
    std::optional<Move> SnappedMove(const Piece* piece) const;
    // The level in play as cells.
    const PuzzleModel& model() const { return m_model; }

    const std::vector<PlayableCell>& playableCells() const { return m_playableCells; }
    const std::vector<engine::Vector2Int>& footprintCells() const { return m_footprintCells; }
    // The piece on a cell, or null.
    Piece* GetPiece(int32_t x, int32_t y) const;
    engine::Node* piecesContainer() const { return m_piecesContainer; }
    Tile* footprintTile(int32_t x, int32_t y) const;
    Tile* backgroundTile(int32_t x, int32_t y) const;
    Tile* borderTile(int32_t x, int32_t y) const;

    void OnPieceDragged(Piece* piece);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using Pool = std::array<std::array<Tile*, MAX_HEIGHT>, MAX_WIDTH>;

    void ClearFootprint();
    void ShowFootprintTile(engine::Vector2Int cell, bool shown);
    void CreatePool(Pool& pool, const char* containerName, int type);
    // The grid cell whose centre is nearest to a position, on or off the board.
    engine::Vector2Int NearestCell(engine::Vector2 position) const;
    // Copies the model's cover into the playable cells' piece pointers.
    void SyncCells();

    BoardProperties m_properties;
    PuzzleModel m_model;
    std::vector<Piece*> m_pieces;               // by index, as they are laid on the board
    std::vector<PlayableCell> m_playableCells;  // column-major load order
    std::array<std::array<int16_t, MAX_HEIGHT>, MAX_WIDTH> m_cellIndex{};  // into m_playableCells
    std::vector<engine::Vector2Int> m_footprintCells;
    std::optional<Move> m_footprintMove;
    mutable std::vector<engine::Vector2Int> m_covered;  // scratch for drag events
    Pool m_borderTiles{};
    Pool m_backgroundTiles{};
    Pool m_footprintTiles{};
    engine::Node* m_piecesContainer = nullptr;
    bool m_initialized = false;
    engine::Event<Piece*>::Token m_draggedToken = 0;
    engine::Event<Piece*>::Token m_releasedToken = 0;
};

}  // namespace tessel
