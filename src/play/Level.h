#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "level/LevelEvents.h"
#include "level/LevelProperties.h"
#include "level/LevelStats.h"
#include "level/Move.h"
#include "services/AnalyticsLoggerBase.h"

namespace engine {
class Node;
}

namespace tessel {

class Board;
class Hints;
class Palette;
class Piece;
class Tile;

// Runs one attempt at a level: builds the board, palette, pieces and hint ghosts, counts moves,
// resets, hints and playing time, notices the solved board, plays the victory sequence and
// tells the rest of the game through its events.
class Level : public engine::Component, public LevelEvents {
public:
    enum class State {
        INITIAL = 0,
        GAME_ON = 1,
        VICTORY_ANIMATION_PRE_DELAY = 2,
        VICTORY_ANIMATION = 3,
        VICTORY_ANIMATION_POST_DELAY = 4,
        DONE = 5,
    };

    static constexpr float VICTORY_ANIMATION_TILE_ANIMATION_DELAY = 0.05f;
    static constexpr float VICTORY_ANIMATION_PRE_DELAY_DURATION = 0.25f;
    static constexpr float VICTORY_ANIMATION_POST_DELAY_DURATION = 0.5f;

    // OnStarted, OnVictory, OnComplete and OnHintShown come from LevelEvents.

    // Binds "Board", "Palette", "DraggingContainer" and "Hints" and readies board and palette.
    void Init();
    // Builds the level; with `solved` every real piece starts on its cells of the solution.
    // The pieces the player left on the level (kept in the profile) are laid back instead,
    // except in tutorials, which lead the player from an empty board.
    void Load(const LevelProperties& props, bool solved = false);
    // Sends every piece back to the palette.
    void Reset();
    // Tells that the player left the level.
    void Abort();
    // The next hint; a paid one (`free` false) costs one of the player's hints.
    void ShowHint(bool free, bool animate);
    void ShowHint(int index);
    void HideHints();
    // World positions of a piece's palette slot and of its place in the solution.
    engine::Vector2 GetPalettePosition(int pieceIndex) const;
    engine::Vector2 GetBoardPosition(int pieceIndex) const;
    bool interactable() const { return m_state == State::GAME_ON; }

    State state() const { return m_state; }
    const LevelStats& stats() const { return m_stats; }
    const LevelProperties& properties() const { return m_properties; }
    Board* board() const { return m_board; }
    Palette* palette() const { return m_palette; }
    Hints* hints() const { return m_hints; }
    engine::Node* draggingContainer() const { return m_draggingContainer; }
    const std::vector<Piece*>& pieces() const { return m_pieces; }
    // The piece is one of this level's (a second level in the process has its own).
    bool Contains(const Piece* piece) const;
    // The tiles of the victory sequence, in the order they pop.
    const std::vector<Tile*>& animatingTiles() const { return m_animatingTiles; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetState(State state);
    void OnPiecePlaced(Piece* piece);
    // Lays the kept pieces back when they still fit the level; forgets them otherwise.
    void RestoreKeptMoves(const std::vector<Move>& moves);
    // Keeps what lies on the board now (nothing: forgets it), outside tutorials.
    void KeepMoves(bool clear);
    // Whether a piece event is about one of this level's pieces.
    bool Owns(const Piece* piece);
    int PiecesOnBoard() const;
    AnalyticsParameters EventParams(bool tutorial, bool totals, bool hintsTotal,
                                    bool hintDetails) const;

    State m_state = State::INITIAL;
    float m_timer = 0.0f;
    Board* m_board = nullptr;
    Palette* m_palette = nullptr;
    engine::Node* m_draggingContainer = nullptr;
    Hints* m_hints = nullptr;
    std::vector<Piece*> m_pieces;
    std::vector<Tile*> m_animatingTiles;
    LevelStats m_stats;
    LevelProperties m_properties;
    bool m_initialized = false;
    bool m_strayWarned = false;
    engine::Event<Piece*>::Token m_placedToken = 0;
    engine::Event<Piece*>::Token m_touchedToken = 0;
    engine::Event<Piece*>::Token m_removedToken = 0;
};

}  // namespace tessel
