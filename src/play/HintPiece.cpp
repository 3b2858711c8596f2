/*
 * Builds a ghost from fresh tiles on the cells that the solution assigns to one piece, then fades
 * and scales it as a single node. Create prepares the node and calls Init, which lays the tiles
 * and leaves them transparent. Show and Hide switch state, and Update drives the scale and opacity
 * from the time spent in that state.
 */
#include "play/HintPiece.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "play/Board.h"
#include "play/Piece.h"
#include "play/PlayMotion.h"
#include "play/Tile.h"
#include "ui/tween/Easing.h"
#include "ui/tween/Pulse.h"

namespace tessel {

using engine::Vector2;

HintPiece* HintPiece::Create(engine::Node* parent, Piece* piece, Board* board) {
    engine::Node* node = engine::Templates::Instantiate(Piece::TEMPLATE, parent);
    if (!node) node = engine::Node::Create("HintPiece", parent);
    node->SetName("HintPiece " + std::to_string(piece ? piece->index() : 0));
    node->SetLocalScale(1.0f);
    node->SetAnchoredPosition({});
    HintPiece* hint = node->AddComponent<HintPiece>();
    hint->Init(piece, board);
    return hint;
}

void HintPiece::Init(Piece* piece, Board* board) {
    m_piece = piece;
    m_board = board;
    // Without a piece or a board the ghost simply has no tiles, and the loops over them do
    // nothing.
    if (piece && board) {
        const Tile::Type type = Tile::PlayableType(piece->type());
        for (int32_t x = 0; x < board->width(); ++x) {
            for (int32_t y = 0; y < board->height(); ++y) {
                // Locked cells (-2) and empty ones (-1) match no piece index, so they get no tile.
                if (board->GetCorrectPieceIndex(x, y) != piece->index()) continue;
                Tile* tile = Tile::Create(GetNode(), type);
                tile->SetPosition(board->GetCellPosition(x, y));
                m_tiles.push_back(tile);
            }
        }
    }
    // Centre the ghost on its shape so it grows about the middle.
    if (!m_tiles.empty()) {
        constexpr float BIG = std::numeric_limits<float>::max();
        Vector2 lo{BIG, BIG}, hi{-BIG, -BIG};
        for (const Tile* tile : m_tiles) {
            const Vector2 p = tile->GetNode()->GetPosition();
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // This is the middle of the box around the tile centres, not their average. For an L with
        // tiles at x 0, 0 and 100 it gives 50, where the average would give 33.
        const Vector2 centre = (lo + hi) * 0.5f;
        // Moving the parent carries its child tiles along, so their positions are saved first and
        // put back afterwards. Without this the ghost would slide off its cells.
        std::vector<Vector2> worlds;
        for (const Tile* tile : m_tiles)
            worlds.push_back(tile->GetNode()->GetPosition());
        GetNode()->SetPosition(centre);
        for (size_t i = 0; i < m_tiles.size(); ++i)
            m_tiles[i]->GetNode()->SetPosition(worlds[i]);
    }
    // Must follow the creation of the tiles, because the opacity is applied tile by tile.
    SetState(State::INACTIVE);
}

void HintPiece::SetOpacity(float opacity) {
    for (Tile* tile : m_tiles)
        tile->SetAlpha(opacity);
}

// Restarts the timer even when the state does not change, so showing a visible ghost again begins
// its animation or pulse anew.
void HintPiece::SetState(State state) {
    m_state = state;
    m_timer = 0.0f;
    if (state == State::VISIBLE) {
        GetNode()->SetLocalScale(1.0f);
        SetOpacity(1.0f);
    } else {
        SetOpacity(0.0f);
    }
    if (state == State::ANIMATING) GetNode()->SetLocalScale(START_SCALE);
}

void HintPiece::Show(bool animate) {
    SetState(animate ? State::ANIMATING : State::VISIBLE);
}

void HintPiece::Hide() {
    SetState(State::INACTIVE);
}

void HintPiece::Update() {
    if (m_state == State::INACTIVE) return;
    m_timer += engine::Time::DeltaTime();
    const float t = m_timer;
    if (m_state == State::ANIMATING) {
        // The cubic ease does most of the shrinking early: halfway, at 0.125 s, the scale is 4 - 3
        // * 0.875 = 1.375 and the opacity 0.875.
        GetNode()->SetLocalScale(EaseOutCubic(START_SCALE, 1.0f, t, ANIMATION_DURATION));
        SetOpacity(EaseOutCubic(0.0f, 1.0f, t, ANIMATION_DURATION));
        // A long frame can pass the end of the animation; entering VISIBLE then sets scale and
        // opacity to exactly 1.
        if (t >= ANIMATION_DURATION) SetState(State::VISIBLE);
    } else {
        SetOpacity(Pulse::Apply(OPACITY_MAX, OPACITY_MIN, t, OPACITY_PULSE_CYCLE_DURATION,
                                PulseType::SINE, PulseMode::LOOP));
    }
}

}  // namespace tessel
