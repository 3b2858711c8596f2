/*
 * Load builds the board, palette, pieces and ghosts, lays back any kept arrangement and enters
 * INITIAL; the next Update opens play. During GAME_ON, piece events that pass Owns change the
 * stats and the kept arrangement, and a placement that solves the board starts the victory states.
 * Update then steps through those by timer and tile state until DONE raises OnComplete. Most
 * player actions are ignored outside GAME_ON, so the state is the guard shared by the methods
 * here.
 */
#include "play/Level.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "level/PuzzleModel.h"
#include "play/Board.h"
#include "play/Hints.h"
#include "play/Palette.h"
#include "play/Piece.h"
#include "play/PlayServices.h"
#include "play/Tile.h"
#include "services/AnalyticsPlace.h"
#include "util/Utils.h"

namespace tessel {

void Level::Init() {
    // Load calls Init every time, so repeated calls must not bind or create the parts again.
    if (m_initialized) return;
    m_initialized = true;
    Utils::BindComponent(m_board, "Board", GetNode());
    Utils::BindComponent(m_palette, "Palette", GetNode());
    Utils::BindNode(m_draggingContainer, "DraggingContainer", GetNode());
    Utils::BindComponent(m_hints, "Hints", GetNode());
    // A level built without its template still works: the parts are made here.
    auto part = [this](const char* name) {
        engine::Node* node = engine::Node::Create(name, GetNode());
        node->SetSizeDelta({0, 0});
        return node;
    };
    if (!m_board) m_board = part("Board")->AddComponent<Board>();
    if (!m_palette) m_palette = part("Palette")->AddComponent<Palette>();
    if (!m_hints) m_hints = part("Hints")->AddComponent<Hints>();
    if (!m_draggingContainer) m_draggingContainer = part("DraggingContainer");
    m_board->Init();
    m_palette->Init();
    m_hints->Init();
    m_stats.Reset();
}

void Level::OnEnable() {
    m_placedToken = Piece::OnPlaced.Subscribe(*this, [this](Piece* piece) {
        if (Owns(piece)) OnPiecePlaced(piece);
    });
    m_touchedToken = Piece::OnTouched.Subscribe(*this, [this](Piece* piece) {
        if (Owns(piece)) Reset();
    });
    m_removedToken = Piece::OnRemoved.Subscribe(*this, [this](Piece* piece) {
        if (Owns(piece) && m_state == State::GAME_ON) KeepMoves(false);
    });
}

void Level::OnDisable() {
    Piece::OnPlaced.Unsubscribe(&m_placedToken);
    Piece::OnTouched.Unsubscribe(&m_touchedToken);
    Piece::OnRemoved.Unsubscribe(&m_removedToken);
}

void Level::Load(const LevelProperties& props, bool solved) {
    Init();
    m_properties = props;
    // Tutorials never look up a kept arrangement, so they also keep the `solved` value they were
    // given.
    const std::optional<std::vector<Move>> kept =
        props.GetTutorial().empty() ? PlayServices::KeptMoves(props) : std::nullopt;
    // A solved level the player started again shows as they left it, not solved.
    if (kept) solved = false;
    m_board->Load(m_properties, PlayServices::CurrentMode() == Mode::ROTATION);
    m_palette->Load(m_properties.GetPieces());
    for (Piece* piece : m_pieces) {
        // Takes the old piece out of play at once, whenever the node itself is destroyed.
        piece->GetNode()->SetActive(false);
        engine::Node::Destroy(piece->GetNode());
    }
    m_pieces.clear();
    // These pointers lead to tiles of the pieces just destroyed and must not outlive them.
    m_animatingTiles.clear();
    const auto& records = m_properties.GetPieces();
    for (size_t i = 0; i < records.size(); ++i) {
        // A piece's index is its position in the records, which lets a kept move find its piece by
        // number in m_pieces.
        m_pieces.push_back(Piece::Create(static_cast<int32_t>(i), GetNode(), records[i], m_board,
                                         m_palette, m_draggingContainer, solved));
    }
    m_hints->Load(m_board, m_pieces);
    if (kept) RestoreKeptMoves(*kept);
    // Comes last so that the stats are cleared after the kept pieces are laid, and OnStarted
    // listeners find the level fully built.
    SetState(State::INITIAL);
}

void Level::RestoreKeptMoves(const std::vector<Move>& moves) {
    // Tried on a copy of the model first, so a level file that changed under the kept
    // arrangement leaves the board untouched.
    PuzzleModel trial = m_board->model();
    bool fits = true;
    // A negative piece number becomes a huge size_t and fails the range test, so one comparison
    // covers both ends. After the first misfit the && chain stops placing moves on the trial.
    for (const Move& move : moves)
        fits = fits && static_cast<size_t>(move.piece) < m_pieces.size() && trial.Place(move);
    // An arrangement that already solves the level is dropped too, since play should resume with
    // something left to place.
    if (!fits || trial.IsSolved()) {
        engine::Log::Warning("The pieces kept for level '" + m_properties.GetId() +
                             "' no longer fit it and were dropped");
        PlayServices::KeepMoves(m_properties, {});
        return;
    }
    for (const Move& move : moves)
        m_pieces[static_cast<size_t>(move.piece)]->PlaceAt(move);
}

void Level::KeepMoves(bool clear) {
    if (!m_properties.GetTutorial().empty()) return;
    PlayServices::KeepMoves(m_properties, clear ? std::vector<Move>() : m_board->Moves());
}

// The flags pick groups of values, so each event sends a fixed set. `hintsTotal` and `hintDetails`
// both write the hint count, but under different keys: "hints" for a finished or aborted level,
// "hintsUsed" for a reset or a hint.
AnalyticsParameters Level::EventParams(bool tutorial, bool totals, bool hintsTotal,
                                       bool hintDetails) const {
    AnalyticsParameters p =
        WhereInTheGame(ModeName(PlayServices::CurrentMode()), PlayServices::CurrentWorldId(),
                       m_properties.GetIndex(), m_properties.GetId());
    p.emplace_back("previouslyCompleted", m_stats.previouslyCompleted);
    if (tutorial) p.emplace_back("tutorial", m_properties.GetTutorial());
    if (totals) {
        p.emplace_back("duration", m_stats.duration);
        p.emplace_back("moves", m_stats.moves);
    }
    if (hintsTotal) p.emplace_back("hints", m_stats.hintsUsed);
    if (hintDetails) {
        p.emplace_back("hintsUsed", m_stats.hintsUsed);
        p.emplace_back("hintsRemaining", static_cast<int32_t>(PlayServices::HintsLeft()));
    }
    if (totals) p.emplace_back("resets", m_stats.resets);
    if (hintDetails) p.emplace_back("piecesOnBoard", static_cast<int32_t>(PiecesOnBoard()));
    return p;
}

bool Level::Contains(const Piece* piece) const {
    return piece && std::find(m_pieces.begin(), m_pieces.end(), piece) != m_pieces.end();
}

bool Level::Owns(const Piece* piece) {
    // The board is null only until Init has run, so the warning is limited to controllers without
    // a level, and is given once. Pieces of another level are ignored silently.
    if (Contains(piece)) return true;
    // A second or misnamed controller in a scene never gets a level; it must stay out of play.
    if (!m_board && !m_strayWarned) {
        m_strayWarned = true;
        engine::Log::Warning("The level controller on '" + GetNode()->GetName() +
                             "' has no level loaded and ignores the pieces");
    }
    return false;
}

int Level::PiecesOnBoard() const {
    int count = 0;
    for (const Piece* piece : m_pieces)
        count += piece->onBoard() ? 1 : 0;
    return count;
}

void Level::SetState(State state) {
    m_state = state;
    m_timer = 0.0f;
    switch (state) {
        case State::INITIAL:
            m_stats.Reset();
            // Read once at the start and kept for the whole attempt, so OnVictory and OnComplete
            // tell whether the level was complete before this attempt.
            m_stats.previouslyCompleted = PlayServices::IsCurrentLevelComplete();
            PlayServices::SaveProfile();
            if (PlayServices::HasCurrentLevel()) {
                PlayServices::Report("levelStarted", EventParams(true, false, false, false));
                OnStarted.Raise(this, m_stats.previouslyCompleted);
            }
            break;
        case State::VICTORY_ANIMATION: {
            for (Piece* piece : m_pieces)
                piece->interactable = false;
            m_hints->Hide();
            m_animatingTiles.clear();
            for (const Piece* piece : m_pieces) {
                // Pieces left in the palette, such as decoys, take no part in the sequence.
                if (!piece->onBoard()) continue;
                m_animatingTiles.insert(m_animatingTiles.end(), piece->tiles().begin(),
                                        piece->tiles().end());
            }
            Utils::Shuffle(m_animatingTiles);
            // The shuffled order sets the delays: the first tile starts at once and each next one
            // 0.05 s later, so with 20 tiles the last starts after 0.95 s.
            for (size_t j = 0; j < m_animatingTiles.size(); ++j)
                m_animatingTiles[j]->Animate(static_cast<float>(j) *
                                             VICTORY_ANIMATION_TILE_ANIMATION_DELAY);
            break;
        }
        case State::DONE:
            PlayServices::SaveProfile();
            OnComplete.Raise(this, m_stats.previouslyCompleted);
            break;
        default:
            break;
    }
}

void Level::Update() {
    m_timer += engine::Time::DeltaTime();
    switch (m_state) {
        case State::INITIAL:
            // Set directly, as GAME_ON has no entry work in SetState. Until this first update,
            // placements, resets and hints are ignored.
            m_state = State::GAME_ON;
            m_timer = 0.0f;
            break;
        case State::GAME_ON:
            // Playing time stands still under ads and popups, and is unscaled, so a changed time
            // scale does not distort it.
            if (!PlayServices::IsFullScreenAdShowing() && !PlayServices::IsPopupShowing())
                m_stats.duration += engine::Time::UnscaledDeltaTime();
            break;
        case State::VICTORY_ANIMATION_PRE_DELAY:
            if (m_timer >= VICTORY_ANIMATION_PRE_DELAY_DURATION) SetState(State::VICTORY_ANIMATION);
            break;
        case State::VICTORY_ANIMATION: {
            // With no tiles to wait for this stays true and the sequence moves on at once.
            bool done = true;
            for (const Tile* tile : m_animatingTiles)
                done = done && tile->state() == Tile::State::DONE;
            if (done) {
                m_state = State::VICTORY_ANIMATION_POST_DELAY;
                m_timer = 0.0f;
            }
            break;
        }
        case State::VICTORY_ANIMATION_POST_DELAY:
            if (m_timer >= VICTORY_ANIMATION_POST_DELAY_DURATION) SetState(State::DONE);
            break;
        case State::DONE:
            break;
    }
}

void Level::OnPiecePlaced(Piece*) {
    if (m_state != State::GAME_ON) return;
    ++m_stats.moves;
    // A solved level has nothing left to come back to.
    KeepMoves(m_board->IsSolved());
    if (!m_board->IsSolved()) return;
    // Reported before the unlock, so the parameters describe the level just solved and not
    // whatever the unlock may select.
    if (PlayServices::HasCurrentLevel())
        PlayServices::Report("levelComplete", EventParams(true, true, true, false));
    PlayServices::UnlockNextLevel();
    // OnVictory goes out at the moment of solving; OnComplete follows when the victory sequence
    // has ended.
    OnVictory.Raise(this, m_stats.previouslyCompleted);
    SetState(State::VICTORY_ANIMATION_PRE_DELAY);
}

void Level::Reset() {
    if (m_state != State::GAME_ON) return;
    ++m_stats.resets;
    // Sent before the pieces go back, so "piecesOnBoard" counts what the player gave up. The reset
    // itself is already in the total.
    PlayServices::Report("levelReset", EventParams(false, true, false, true));
    for (Piece* piece : m_pieces)
        piece->Reset();
    // Clearing after the loop matters: any arrangement saved by the OnRemoved handler while pieces
    // leave is replaced by an empty one.
    KeepMoves(true);
}

void Level::Abort() {
    // Only reports: state, pieces and the kept arrangement stay as they are, so the player can
    // come back to them.
    if (m_state != State::GAME_ON || !PlayServices::HasCurrentLevel()) return;
    PlayServices::Report("levelAborted", EventParams(true, true, true, false));
}

void Level::ShowHint(bool free, bool animate) {
    if (m_state != State::GAME_ON) return;
    // A free hint leaves the stats and the player's hints untouched and raises no OnHintShown.
    if (free) {
        m_hints->ShowNext(animate);
        return;
    }
    // The order protects the player's hints: with none left no ghost is shown, and when ShowNext
    // finds nothing to show, none is taken.
    if (PlayServices::HintsLeft() < 1 || !m_hints->ShowNext(animate)) return;
    PlayServices::PlaySound("hintUsed");
    ++m_stats.hintsUsed;
    // Taken before the report, so "hintsRemaining" already excludes this hint: from 3 it reports
    // 2.
    PlayServices::TakeHint();
    PlayServices::Report("hintUsed", EventParams(false, true, false, true));
    OnHintShown.Raise(this);
}

void Level::ShowHint(int index) {
    // Works in every state and costs nothing, unlike the other overload.
    m_hints->Show(index);
}

void Level::HideHints() {
    m_hints->Hide();
}

engine::Vector2 Level::GetPalettePosition(int pieceIndex) const {
    if (pieceIndex < 0 || static_cast<size_t>(pieceIndex) >= m_pieces.size()) return {};
    return m_palette->GetPosition(m_pieces[static_cast<size_t>(pieceIndex)]);
}

engine::Vector2 Level::GetBoardPosition(int pieceIndex) const {
    if (pieceIndex < 0 || static_cast<size_t>(pieceIndex) >= m_pieces.size()) return {};
    // The place is read from the piece's ghost, so a piece without one, such as a decoy, gives
    // zero, as an index out of range does.
    return m_hints->GetPosition(m_pieces[static_cast<size_t>(pieceIndex)]);
}

}  // namespace tessel
