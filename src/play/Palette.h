#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "level/PieceProperties.h"

namespace engine {
class Node;
}

namespace tessel {

class PaletteSlot;
class Piece;

// Where the level's pieces wait: a 17 x 7 hex grid drawn at 0.6 of board size, with one slot
// per piece at the piece's palette cell.
class Palette : public engine::Component {
public:
    static constexpr int32_t WIDTH = 17;
    static constexpr int32_t HEIGHT = 7;
    static constexpr float SCALE = 0.6f;

    // Binds "Slots" and "Pieces" and scales both to 0.6.
    void Init();
    // Replaces the slots with one per piece record, in order.
    void Load(const std::vector<PieceProperties>& props);
    // Puts the piece over its slot; `position` is not used.
    void Place(Piece* piece, engine::Vector2 position);
    // World position of the piece's slot; zero without one.
    engine::Vector2 GetPosition(const Piece* piece) const;
    void Remove(Piece* piece) { (void)piece; }

    const std::vector<PaletteSlot*>& slots() const { return m_slots; }
    engine::Node* slotsContainer() const { return m_slotsContainer; }
    engine::Node* piecesContainer() const { return m_piecesContainer; }
    // The piece's slot in this palette; null for a piece number it has no slot for.
    PaletteSlot* SlotOf(const Piece* piece) const;

private:
    std::vector<PaletteSlot*> m_slots;
    engine::Node* m_slotsContainer = nullptr;
    engine::Node* m_piecesContainer = nullptr;
    bool m_initialized = false;
};

}  // namespace tessel
