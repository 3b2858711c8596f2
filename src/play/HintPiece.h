#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Node;
}

namespace tessel {

class Board;
class Piece;
class Tile;

// A ghost of one piece drawn over its cells of the solution: it grows in from four times its
// size, then pulses in opacity until hidden.
class HintPiece : public engine::Component {
public:
    enum class State { INACTIVE = 0, ANIMATING = 1, VISIBLE = 2 };

    static constexpr float ANIMATION_DURATION = 0.25f;
    static constexpr float OPACITY_PULSE_CYCLE_DURATION = 2.0f;
    static constexpr float OPACITY_MIN = 0.5f;
    static constexpr float OPACITY_MAX = 1.0f;
    static constexpr float START_SCALE = 4.0f;

    // A ghost named "HintPiece <index>" under `parent`, scale 1, at its origin.
    static HintPiece* Create(engine::Node* parent, Piece* piece, Board* board);

    void Show(bool animate);
    void Hide();
    bool shown() const { return m_state != State::INACTIVE; }
    State state() const { return m_state; }
    Piece* piece() const { return m_piece; }
    const std::vector<Tile*>& tiles() const { return m_tiles; }

protected:
    void Update() override;

private:
    void Init(Piece* piece, Board* board);
    void SetState(State state);
    void SetOpacity(float opacity);

    State m_state = State::INACTIVE;
    float m_timer = 0.0f;
    std::vector<Tile*> m_tiles;
    Board* m_board = nullptr;
    Piece* m_piece = nullptr;
};

}  // namespace tessel
