/*
 * Loads a tutorial overlay and connects it to the piece and level events, which are shared by all
 * levels. OnEnable subscribes and OnDisable unsubscribes; in between, each event is checked
 * against m_level before it reaches the virtual handler that a kind may override. HandDrag and
 * Show are the helpers with which the kinds steer their hands.
 */
#include "play/Tutorial.h"

#include "engine/Node.h"
#include "engine/Templates.h"
#include "play/Level.h"
#include "play/Piece.h"
#include "ui/tween/TweenPosition.h"

namespace tessel {

Tutorial* Tutorial::Load(std::string_view path, engine::Node* parent, Level* level) {
    engine::Node* node = engine::Templates::Instantiate(path, nullptr);
    if (!node) return nullptr;
    node->SetLocalScale(1.0f);
    node->SetParent(parent, false);
    node->SetAnchors({0, 0}, {1, 1});
    node->SetSizeDelta({0, 0});
    node->SetAnchoredPosition({0, 0});
    Tutorial* tutorial = node->GetComponent<Tutorial>();
    if (!tutorial) {
        // The node already hangs under the parent, so it is destroyed here rather than left behind
        // as an overlay that nobody drives.
        engine::Node::Destroy(node);
        return nullptr;
    }
    tutorial->Init(level);
    return tutorial;
}

void Tutorial::OnEnable() {
    // The tutorial leads the player through its own level's pieces only.
    const auto own = [this](const Piece* p) { return m_level && m_level->Contains(p); };
    // The check reads m_level when the event fires, not when subscribing. Until Init has set the
    // level, piece events are therefore ignored.
    m_dragged = Piece::OnDragged.Subscribe(*this, [this, own](Piece* p) {
        if (own(p)) OnPieceDragged(p);
    });
    m_placed = Piece::OnPlaced.Subscribe(*this, [this, own](Piece* p) {
        if (own(p)) OnPiecePlaced(p);
    });
    m_released = Piece::OnReleased.Subscribe(*this, [this, own](Piece* p) {
        if (own(p)) OnPieceReleased(p);
    });
    m_removed = Piece::OnRemoved.Subscribe(*this, [this, own](Piece* p) {
        if (own(p)) OnPieceRemoved(p);
    });
    m_rotated = Piece::OnRotated.Subscribe(*this, [this, own](Piece* p, bool c) {
        if (own(p)) OnPieceRotated(p, c);
    });
    m_victory = Level::OnVictory.Subscribe(*this, [this](Level* level, bool) {
        if (level == m_level) OnLevelVictory();
    });
}

void Tutorial::OnDisable() {
    // Mirrors OnEnable one for one. The handlers capture `this`, so an event added there needs its
    // counterpart here.
    Piece::OnDragged.Unsubscribe(&m_dragged);
    Piece::OnPlaced.Unsubscribe(&m_placed);
    Piece::OnReleased.Unsubscribe(&m_released);
    Piece::OnRemoved.Unsubscribe(&m_removed);
    Piece::OnRotated.Unsubscribe(&m_rotated);
    Level::OnVictory.Unsubscribe(&m_victory);
}

void Tutorial::HandDrag(TweenPosition* hand, int pieceIndex) const {
    if (!hand || !m_level) return;
    const engine::Vector2 from = m_level->GetPalettePosition(pieceIndex);
    const engine::Vector2 to = m_level->GetBoardPosition(pieceIndex);
    hand->from = {from.x, from.y, 0.0f};
    hand->to = {to.x, to.y, 0.0f};
    // Restarted only after both ends are written, and shown last, so the hand appears on the new
    // path.
    hand->Reset();
    hand->Play();
    Show(hand, true);
}

void Tutorial::Show(engine::Component* part, bool shown) {
    // A missing part is skipped, so a template without a hand still works.
    if (part) part->GetNode()->SetActive(shown);
}

}  // namespace tessel
