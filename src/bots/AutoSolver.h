#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "level/Move.h"
#include "play/PlayLevelScreen.h"

namespace tessel {

class Level;
class Piece;

// A QA bot that solves the level through the real pointer path: pointer down on a tile, a drag
// over several frames, pointer up; taps to turn pieces in rotation levels. It plans its moves
// on the board's puzzle model (the solution the level records) and uses the pointer only to
// carry them out. When the level completes it hands one JSON line of the
// attempt's figures to its output; when the time budget runs out first it gives up.
class AutoSolver : public engine::Component {
public:
    enum class Result { RUNNING, SOLVED, GAVE_UP };

    static constexpr float DEFAULT_TIME_BUDGET = 180.0f;  // seconds of play
    static constexpr int DRAG_STEPS = 6;                  // frames of movement per drag
    static constexpr float LIFT_DISTANCE = 30.0f;         // first movement, past the drag threshold

    void SetLevel(Level* level) { m_level = level; }
    void SetTimeBudget(float seconds) { m_timeBudget = seconds; }
    // Where the statistics line goes; standard output by default.
    void SetOutput(std::function<void(const std::string&)> output) { m_output = std::move(output); }
    // Quit the application when done (the --autosolve run); off for tests.
    void SetQuitWhenDone(bool quit) { m_quitWhenDone = quit; }

    // The play screen's bot: a solver on the screen's level, quitting the application when
    // done if asked (the --autosolve run).
    static PlayLevelScreen::Bot ForPlayScreen(bool quitWhenDone);

    // Starts over on whatever level the controller now holds.
    void Restart();

    Result result() const { return m_result; }
    // 0 solved, 1 not solved (yet or within the budget).
    int ExitStatus() const { return m_result == Result::SOLVED ? 0 : 1; }
    // The status of the last bot that finished in this run.
    static int LastExitStatus() { return s_lastExitStatus; }
    static void ResetLastExitStatus() { s_lastExitStatus = 1; }

    // The JSON line of a level's figures.
    static std::string StatsLine(const Level& level);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Step { CHOOSE, TAP_UP, TAP_WAIT, LIFT, AIM, MOVE, RELEASE, SETTLE };

    void Finish(Result result);
    std::optional<Move> NextMove() const;
    bool FindPressPoint(const Piece* piece, engine::Vector2& world) const;
    engine::Vector2 TargetPosition(const Move& move) const;
    void Inject(int type, engine::Vector2 world);

    Level* m_level = nullptr;
    Piece* m_piece = nullptr;
    Move m_move;
    Step m_step = Step::CHOOSE;
    Result m_result = Result::RUNNING;
    float m_elapsed = 0.0f;
    float m_timeBudget = DEFAULT_TIME_BUDGET;
    int m_moveIndex = 0;
    engine::Vector2 m_pointer;
    engine::Vector2 m_moveFrom;
    engine::Vector2 m_moveTo;
    bool m_quitWhenDone = false;
    std::function<void(const std::string&)> m_output;
    engine::Event<Level*, bool>::Token m_completeToken = 0;
    static inline int s_lastExitStatus = 1;
};

}  // namespace tessel
