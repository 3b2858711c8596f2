/*
 * Builds the slot's node and tiles from a piece record, then keeps the node turned the same way as
 * the piece lying over it. Create reuses the template's component or adds one, and Init lays the
 * tiles around the node and centres the node in the palette grid. While enabled, the slot follows
 * the shared rotation event and picks out its own piece through the palette.
 */
#include "play/PaletteSlot.h"

#include <string>

#include "engine/Node.h"
#include "engine/Templates.h"
#include "level/HexGrid.h"
#include "play/Palette.h"
#include "play/Piece.h"
#include "play/Tile.h"

namespace tessel {

PaletteSlot* PaletteSlot::Create(int32_t index, engine::Node* parent, const PieceProperties& props,
                                 int32_t gridWidth, int32_t gridHeight) {
    engine::Node* node = engine::Templates::Instantiate(TEMPLATE, parent);
    if (!node) node = engine::Node::Create("Slot", parent);
    node->SetName("Slot " + std::to_string(index));
    node->SetLocalScale(1.0f);
    node->SetAnchoredPosition({});
    PaletteSlot* slot = node->GetComponent<PaletteSlot>();
    if (!slot) slot = node->AddComponent<PaletteSlot>();
    slot->Init(index, props, gridWidth, gridHeight);
    return slot;
}

void PaletteSlot::Init(int32_t index, const PieceProperties& props, int32_t gridWidth,
                       int32_t gridHeight) {
    m_index = index;
    const engine::Vector2Int location = props.GetLocation();
    // The offsets count from the piece's cell, so the parity of that cell's column decides how
    // they are staggered. Piece::Init works out the same shift, which keeps slot and piece
    // congruent.
    const bool shift = HexGrid::Parity(location.x) == 1;
    for (const engine::Vector2Int offset : props.GetTileOffsets()) {
        Tile* tile = Tile::Create(GetNode(), Tile::Type::SLOT);
        tile->SetPosition(HexGrid::GetPixelPosition(offset.x, offset.y, shift));
        m_tiles.push_back(tile);
    }
    GetNode()->SetAnchoredPosition(
        HexGrid::GetCenteredPixelPosition(location.x, location.y, gridWidth, gridHeight));
}

void PaletteSlot::OnEnable() {
    // The angle comes from the piece's total rotation, not from the last step, so a repeated event
    // does no harm: rotation 2 gives 120 degrees.
    m_rotatedToken = Piece::OnRotated.Subscribe(*this, [this](Piece* piece, bool) {
        // Only the piece of this slot's palette: another level's piece may share the number.
        if (piece && piece->palette() && piece->palette()->SlotOf(piece) == this)
            GetNode()->SetLocalRotation(static_cast<float>(piece->rotation()) * 60.0f);
    });
}

void PaletteSlot::OnDisable() {
    Piece::OnRotated.Unsubscribe(&m_rotatedToken);
}

}  // namespace tessel
