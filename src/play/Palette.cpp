/*
 * Lays out the waiting area and moves pieces onto their slots. Init prepares two containers, one
 * for slots and one for pieces, and Load fills the first from the piece records. Place and
 * GetPosition then find a slot by the piece's index, so they depend on slots and pieces being made
 * from the same records in the same order.
 */
#include "play/Palette.h"

#include "engine/Node.h"
#include "play/PaletteSlot.h"
#include "play/Piece.h"
#include "util/Utils.h"

namespace tessel {

void Palette::Init() {
    if (m_initialized) return;
    m_initialized = true;
    Utils::BindNode(m_slotsContainer, "Slots", GetNode());
    Utils::BindNode(m_piecesContainer, "Pieces", GetNode());
    if (!m_slotsContainer) m_slotsContainer = engine::Node::Create("Slots", GetNode());
    if (!m_piecesContainer) m_piecesContainer = engine::Node::Create("Pieces", GetNode());
    // Both containers need the same scale, because Place copies a slot's anchored position
    // straight to a piece in the other one.
    m_slotsContainer->SetLocalScale(SCALE);
    m_piecesContainer->SetLocalScale(SCALE);
}

void Palette::Load(const std::vector<PieceProperties>& props) {
    Init();
    for (PaletteSlot* slot : m_slots) {
        // Taken out at once so a new slot of the same name is the only one found.
        slot->GetNode()->SetActive(false);
        engine::Node::Destroy(slot->GetNode());
    }
    m_slots.clear();
    for (size_t i = 0; i < props.size(); ++i) {
        m_slots.push_back(PaletteSlot::Create(static_cast<int32_t>(i), m_slotsContainer, props[i],
                                              WIDTH, HEIGHT));
    }
}

PaletteSlot* Palette::SlotOf(const Piece* piece) const {
    // A null piece or an index beyond the slots gives null, which callers must check.
    if (!piece || piece->index() < 0 || static_cast<size_t>(piece->index()) >= m_slots.size())
        return nullptr;
    return m_slots[static_cast<size_t>(piece->index())];
}

void Palette::Place(Piece* piece, engine::Vector2) {
    if (!piece) return;
    engine::Node* node = piece->GetNode();
    node->SetParent(m_piecesContainer, false);
    // The container already shrinks its content, so a local scale of 1 shows the piece at 0.6,
    // matching its slot.
    node->SetLocalScale(1.0f);
    node->SetLocalRotation(0.0f);
    if (const PaletteSlot* slot = SlotOf(piece))
        node->SetAnchoredPosition(slot->GetNode()->GetAnchoredPosition());
}

engine::Vector2 Palette::GetPosition(const Piece* piece) const {
    const PaletteSlot* slot = SlotOf(piece);
    return slot ? slot->GetNode()->GetPosition() : engine::Vector2{};
}

}  // namespace tessel
