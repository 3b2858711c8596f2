#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Node;
}

namespace tessel {

class Level;
class Piece;
class TweenPosition;

// An overlay with an animated hand that shows the player what to do in one of the first levels
// and follows what the player does. Tutorials only watch the piece and level events and move
// their hands to places the level controller reports; they never block input.
class Tutorial : public engine::Component {
public:
    // Builds the tutorial template at `path` under `parent`, stretched over it, and starts it
    // for `level`. Null when the template has no tutorial.
    static Tutorial* Load(std::string_view path, engine::Node* parent, Level* level);

    virtual void Init(Level* level) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The events a tutorial may follow; each does nothing unless a kind overrides it.
    virtual void OnPieceDragged(Piece*) {}
    virtual void OnPiecePlaced(Piece*) {}
    virtual void OnPieceReleased(Piece*) {}
    virtual void OnPieceRemoved(Piece*) {}
    virtual void OnPieceRotated(Piece*, bool /*isCorrect*/) {}
    virtual void OnLevelVictory() {}

    // Moves `hand` from piece k's palette slot to its place in the solution, again and again.
    void HandDrag(TweenPosition* hand, int pieceIndex) const;
    static void Show(engine::Component* part, bool shown);

    Level* m_level = nullptr;

private:
    engine::Event<Piece*>::Token m_dragged = 0, m_placed = 0, m_released = 0, m_removed = 0;
    engine::Event<Piece*, bool>::Token m_rotated = 0;
    engine::Event<Level*, bool>::Token m_victory = 0;
};

}  // namespace tessel
