/*
 * Runs a piece as a small state machine driven by the pointer callbacks of its tiles. The handlers
 * decide which state comes next, SetState does the work of entering it, and Update plays the timed
 * flight back to the palette. The board is told of a placement or removal before the state
 * changes, and the placed and removed events are raised after it, so their listeners see the
 * finished result. Rotation rebuilds the tile layout from the piece record and is announced to
 * listeners such as the palette slot.
 */
#include "play/Piece.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "level/HexGrid.h"
#include "play/Board.h"
#include "play/Palette.h"
#include "play/PlayMotion.h"
#include "play/PlayServices.h"
#include "play/Tile.h"
#include "ui/tween/Easing.h"

namespace tessel {

using engine::Vector2;
using engine::Vector2Int;

// These events are shared by all pieces, so a listener has to check which piece it is handed.
engine::Event<Piece*> Piece::OnDragged;
engine::Event<Piece*> Piece::OnPlaced;
engine::Event<Piece*> Piece::OnRemoved;
engine::Event<Piece*> Piece::OnReleased;
engine::Event<Piece*> Piece::OnTouched;
engine::Event<Piece*, bool> Piece::OnRotated;

namespace {
bool RotationMode() {
    return PlayServices::CurrentMode() == Mode::ROTATION;
}
}  // namespace

Piece* Piece::Create(int32_t index, engine::Node* parent, const PieceProperties& props,
                     Board* board, Palette* palette, engine::Node* draggingContainer, bool solved) {
    engine::Node* node = engine::Templates::Instantiate(TEMPLATE, parent);
    if (!node) node = engine::Node::Create("Piece", parent);
    node->SetName("Piece " + std::to_string(index));
    node->SetLocalScale(1.0f);
    node->SetAnchoredPosition({});
    Piece* piece = node->GetComponent<Piece>();
    if (!piece) piece = node->AddComponent<Piece>();
    piece->Init(index, props, board, palette, draggingContainer, solved);
    return piece;
}

void Piece::Init(int32_t index, const PieceProperties& props, Board* board, Palette* palette,
                 engine::Node* draggingContainer, bool solved) {
    m_index = index;
    m_properties = props;
    m_board = board;
    m_palette = palette;
    m_draggingContainer = draggingContainer;
    interactable = true;

    const bool shift = HexGrid::Parity(props.GetLocation().x) == 1;
    const Tile::Type type = Tile::PlayableType(props.GetColor());
    // Hotspots and visible tiles call the same handlers, so the piece reacts as one body whichever
    // tile is hit.
    auto down = [this](Tile&) { HandlePointerDown(); };
    auto up = [this](Tile&) { HandlePointerUp(); };
    auto drag = [this](Tile&) { HandleDrag(); };
    auto click = [this](Tile&) { HandleClick(); };
    // Hotspots first, so the visible tiles draw (and catch the pointer) above them.
    for (const Vector2Int offset : props.GetTileOffsets()) {
        Tile* hotspot = Tile::Create(GetNode(), type, down, up, drag, click, false);
        hotspot->SetPosition(HexGrid::GetPixelPosition(offset.x, offset.y, shift));
        hotspot->SetAlpha(0.0f);
        hotspot->GetNode()->SetLocalScale(HOTSPOT_SCALE);
        m_hotspotTiles.push_back(hotspot);
    }
    for (const Vector2Int offset : props.GetTileOffsets()) {
        Tile* tile = Tile::Create(GetNode(), type, down, up, drag, click, true);
        tile->SetPosition(HexGrid::GetPixelPosition(offset.x, offset.y, shift));
        m_tiles.push_back(tile);
    }
    // A solved piece passes through the palette state too: that records the resting position it
    // needs if Reset later sends it flying back.
    SetState(State::PALETTE);
    if (solved && !props.IsFake()) {
        // The rotation is still 0 here, so turning by the solution's rotation gives exactly that
        // rotation. It comes before the placement so that the board gets the turned shape. Fake
        // pieces have no place in the solution and stay in the palette.
        Rotate(props.GetRotation());
        if (m_board) m_board->PlaceInCorrectPosition(this);
        GetNode()->SetLocalScale(1.0f);
        SetState(State::SOLVED);
    }
}

Vector2 Piece::position() const {
    return GetNode()->GetAnchoredPosition();
}

void Piece::SetPosition(Vector2 position) {
    GetNode()->SetAnchoredPosition(position);
}

void Piece::ShowHotspots(bool shown) {
    for (Tile* hotspot : m_hotspotTiles)
        hotspot->GetNode()->SetActive(shown);
}

bool Piece::PointerInDraggingContainer(Vector2& local) const {
    if (!m_draggingContainer) return false;
    const engine::Affine2& toWorld = m_draggingContainer->LocalToWorld();
    // A container squashed to nothing has no inverse; the piece then keeps its place.
    if (std::abs(toWorld.a * toWorld.d - toWorld.b * toWorld.c) < 1e-12f) return false;
    local = m_draggingContainer->InverseTransformPoint(engine::Input::PointerPosition());
    return true;
}

// The state is stored and the timer restarted before anything else, so listeners called from here
// already see the new state and a flight starts at time zero.
void Piece::SetState(State state) {
    m_state = state;
    m_timer = 0.0f;
    switch (state) {
        case State::PALETTE:
            if (m_palette) m_palette->Place(this, position());
            // Read after Place has moved the piece, and kept as the target of the next flight.
            // Both ends of the flight use GetPosition, matching the SetPosition in Update, because
            // a lifted piece may hang under another parent than at rest.
            m_animationEndPosition = GetNode()->GetPosition();
            ShowHotspots(true);
            break;
        case State::DRAGGING: {
            if (m_draggingContainer) GetNode()->SetParent(m_draggingContainer, true);
            GetNode()->SetLocalScale(1.0f);
            m_wasMoved = false;
            // Finds the lowest tile centre so the whole shape clears the finger. With the lowest
            // tile at -50 and the pointer at height 100, the piece goes to 100 + 50 + 141 = 291,
            // which puts that tile at 241, 141 above the pointer.
            float lowest = std::numeric_limits<float>::max();
            for (const Tile* tile : m_tiles)
                lowest = std::min(lowest, tile->position().y);
            // Without tiles the search would leave the huge starting value and throw the piece far
            // away.
            if (m_tiles.empty()) lowest = 0.0f;
            Vector2 pointer;
            if (PointerInDraggingContainer(pointer)) {
                SetPosition({position().x, pointer.y - lowest + DRAG_OFFSET});
                // Taken after the lift, so later drags keep this gap: in the example above the
                // vertical offset is 100 - 291 = -191.
                m_dragStartOffset = pointer - position();
            }
            OnDragged.Raise(this);
            break;
        }
        case State::BOARD:
            // From here the hotspots stay hidden, through a drag off the board and the flight back
            // as well, until the palette state shows them again.
            ShowHotspots(false);
            break;
        case State::MOVING_TO_PALETTE:
            PlayServices::PlaySound("pieceFlying");
            m_animationStartPosition = GetNode()->GetPosition();
            OnReleased.Raise(this);
            break;
        case State::SOLVED:
            break;
    }
}

void Piece::Update() {
    m_timer += engine::Time::DeltaTime();
    if (m_state != State::MOVING_TO_PALETTE) return;
    const float t = m_timer;
    GetNode()->SetPosition(EaseOutCubic(m_animationStartPosition, m_animationEndPosition, t,
                                        MOVING_TO_PALETTE_DURATION));
    // The end scale equals Palette::SCALE. Half-way, at 0.05 seconds, the cubic curve is 0.875
    // done, so the scale is 1 - 0.4 * 0.875 = 0.65.
    GetNode()->SetLocalScale(EaseOutCubic(1.0f, 0.6f, t, MOVING_TO_PALETTE_DURATION));
    // By now the curve has written its end values, and the palette state then settles the piece
    // over its slot.
    if (t >= MOVING_TO_PALETTE_DURATION) SetState(State::PALETTE);
}

void Piece::HandlePointerDown() {
    if (!interactable) return;
    switch (m_state) {
        case State::SOLVED:
            OnTouched.Raise(this);
            break;
        case State::BOARD:
            // The board lets go of the piece before dragging reparents and moves it. OnRemoved
            // comes last, after the OnDragged that entering the drag raises.
            if (m_board) m_board->Remove(this);
            PlayServices::PlaySound("pieceRemoved");
            SetState(State::DRAGGING);
            OnRemoved.Raise(this);
            break;
        case State::PALETTE:
            // In rotation levels a press may turn out to be a tap, so the piece is not lifted
            // until HandleDrag sees movement.
            if (RotationMode()) break;
            PlayServices::PlaySound("pieceRemoved");
            SetState(State::DRAGGING);
            break;
        default:
            break;
    }
}

void Piece::HandleDrag() {
    if (!interactable) return;
    if (m_state == State::DRAGGING) {
        // Marks a real drag, without which a release goes back to the palette. In rotation levels
        // the first drag event only lifts the piece and the next one sets this.
        m_wasMoved = true;
        Vector2 pointer;
        if (PointerInDraggingContainer(pointer)) SetPosition(pointer - m_dragStartOffset);
        OnDragged.Raise(this);
    } else if (m_state == State::PALETTE && RotationMode()) {
        PlayServices::PlaySound("pieceRemoved");
        SetState(State::DRAGGING);
    }
}

void Piece::HandlePointerUp() {
    if (!interactable || m_state != State::DRAGGING) return;
    if (m_wasMoved && m_board && m_board->CanPlace(this)) {
        m_board->Place(this);
        PlayServices::PlaySound("piecePlaced");
        SetState(State::BOARD);
        OnPlaced.Raise(this);
    } else {
        SetState(State::MOVING_TO_PALETTE);
    }
}

void Piece::HandleClick() {
    if (!interactable) return;
    // The state check means a click that arrives while the piece is dragged, flying or on the
    // board does not turn it.
    if (m_state == State::PALETTE && RotationMode()) {
        Rotate(1);
        PlayServices::PlaySound("pieceRotated");
    }
}

void Piece::Rotate(int32_t steps) {
    // Adding 6 before the second remainder keeps the result in 0 to 5 for negative steps: from 1,
    // turning by -3 gives -2, then 4.
    m_rotation = ((m_rotation + steps) % 6 + 6) % 6;
    const Vector2Int location = m_properties.GetLocation();
    const Vector2 origin = HexGrid::GetPixelPosition(location.x, location.y, false);
    const auto& offsets = m_properties.GetTileOffsets();
    for (size_t i = 0; i < offsets.size(); ++i) {
        // The original cells are turned about the piece's own cell by the total rotation, so
        // repeated turns add no rounding error. Subtracting that cell's pixel position makes the
        // result relative to the node.
        const Vector2Int cell = HexGrid::Rotate(
            {location.x + offsets[i].x, location.y + offsets[i].y}, location, m_rotation);
        const Vector2 p = HexGrid::GetPixelPosition(cell.x, cell.y, false) - origin;
        if (i < m_tiles.size()) m_tiles[i]->SetPosition(p);
        if (i < m_hotspotTiles.size()) m_hotspotTiles[i]->SetPosition(p);
    }
    // Raised even when the rotation ends where it was, with whether it matches the solution.
    OnRotated.Raise(this, m_rotation == m_properties.GetRotation());
}

// Works only on a piece resting in the palette whose index the move names. OnPlaced is not raised
// and no sound is played, though a turn still raises OnRotated.
bool Piece::PlaceAt(const Move& move) {
    if (!m_board || m_state != State::PALETTE || move.piece != m_index) return false;
    const int32_t rotation = m_rotation;
    // Rotate takes a difference, so going from 4 to 1 passes -3.
    if (move.turns != m_rotation) Rotate(move.turns - m_rotation);
    // Lifted the way a drag lifts it, so it lies on the board at the size a dropped piece has.
    engine::Node* from = GetNode()->GetParent();
    if (m_draggingContainer) GetNode()->SetParent(m_draggingContainer, true);
    GetNode()->SetLocalScale(1.0f);
    if (!m_board->PlaceMove(this, move)) {
        // A refusal is undone step by step: the old parent, the old rotation, then the palette
        // state, which puts the piece back over its slot.
        if (from) GetNode()->SetParent(from, false);
        if (m_rotation != rotation) Rotate(rotation - m_rotation);
        SetState(State::PALETTE);
        return false;
    }
    SetState(State::BOARD);
    return true;
}

void Piece::Reset() {
    interactable = true;
    // The remaining steps complete a full circle: from 2, four more make 6, which wraps to 0.
    if (RotationMode() && m_rotation != 0) Rotate(6 - m_rotation);
    if (onBoard()) {
        if (m_board) m_board->Remove(this);
        SetState(State::MOVING_TO_PALETTE);
    }
}

}  // namespace tessel
