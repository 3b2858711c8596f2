#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "level/Move.h"
#include "level/PieceProperties.h"

namespace engine {
class Node;
}

namespace tessel {

class Board;
class Palette;
class Tile;

// One draggable group of tiles. It waits over its slot in the palette, follows the finger
// while dragged, lies on the board once placed, flies back to the palette when dropped where it
// does not fit, and in rotation levels turns by 60 degrees when tapped in the palette.
class Piece : public engine::Component {
public:
    enum class State { PALETTE = 0, DRAGGING = 1, BOARD = 2, MOVING_TO_PALETTE = 3, SOLVED = 4 };

    static constexpr float MOVING_TO_PALETTE_DURATION = 0.1f;
    static constexpr float HOTSPOT_SCALE = 1.8f;
    static constexpr float DRAG_OFFSET = 141.0f;  // lowest tile centre above the finger
    static constexpr const char* TEMPLATE = "Prefabs/Game/Piece";

    static engine::Event<Piece*> OnDragged;
    static engine::Event<Piece*> OnPlaced;
    static engine::Event<Piece*> OnRemoved;
    static engine::Event<Piece*> OnReleased;
    static engine::Event<Piece*> OnTouched;
    static engine::Event<Piece*, bool> OnRotated;  // piece, turned as in the solution

    // A piece named "Piece <index>" under `parent`, at its origin with scale 1. With `solved`
    // a real piece starts on its cells of the solution.
    static Piece* Create(int32_t index, engine::Node* parent, const PieceProperties& props,
                         Board* board, Palette* palette, engine::Node* draggingContainer,
                         bool solved);

    State state() const { return m_state; }
    bool onBoard() const { return m_state == State::BOARD || m_state == State::SOLVED; }
    int32_t type() const { return m_properties.GetColor(); }
    bool fake() const { return m_properties.IsFake(); }
    int32_t index() const { return m_index; }
    int32_t rotation() const { return m_rotation; }
    const std::vector<Tile*>& tiles() const { return m_tiles; }
    const std::vector<Tile*>& hotspotTiles() const { return m_hotspotTiles; }
    const PieceProperties& properties() const { return m_properties; }
    // The board and palette the piece was made for.
    Board* board() const { return m_board; }
    Palette* palette() const { return m_palette; }
    engine::Vector2 position() const;
    void SetPosition(engine::Vector2 position);
    bool interactable = true;

    // Turns by `steps` 60-degree counter-clockwise steps, always from the palette shape.
    void Rotate(int32_t steps);
    // Back to the palette, unturned in rotation levels.
    void Reset();
    // From the palette straight onto the board, turned and laid as the move says (a level the
    // player left, given back); false, leaving the piece where it was, when the board refuses.
    bool PlaceAt(const Move& move);

    // Pointer input from the piece's tiles.
    void HandlePointerDown();
    void HandleDrag();
    void HandlePointerUp();
    void HandleClick();

protected:
    void Update() override;

private:
    void Init(int32_t index, const PieceProperties& props, Board* board, Palette* palette,
              engine::Node* draggingContainer, bool solved);
    void SetState(State state);
    void ShowHotspots(bool shown);
    bool PointerInDraggingContainer(engine::Vector2& local) const;

    State m_state = State::PALETTE;
    float m_timer = 0.0f;
    std::vector<Tile*> m_tiles;
    std::vector<Tile*> m_hotspotTiles;
    PieceProperties m_properties;
    int32_t m_index = 0;
    Palette* m_palette = nullptr;
    Board* m_board = nullptr;
    engine::Node* m_draggingContainer = nullptr;
    engine::Vector2 m_dragStartOffset;
    engine::Vector2 m_animationStartPosition;
    engine::Vector2 m_animationEndPosition;
    bool m_wasMoved = false;
    int32_t m_rotation = 0;
};

}  // namespace tessel
