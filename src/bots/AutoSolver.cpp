/*
 * Solves a level by sending pointer samples, at most one per update, from a step machine that
 * chooses a piece, presses it, drags it in small moves and releases it. The next move is read
 * afresh from the board's puzzle model each time, so a drop that failed is simply tried again.
 * Success is not polled: the level's completion event ends the run, while the time budget ends it
 * as given up. Either way the verdict is stored once, and nothing more is injected until a
 * restart. Without a level set, updates do nothing.
 */
#include "bots/AutoSolver.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "level/PuzzleModel.h"
#include "play/Board.h"
#include "play/Level.h"
#include "play/Piece.h"
#include "play/PlayServices.h"
#include "play/Tile.h"
#include "util/Format.h"

namespace tessel {

using engine::PointerSample;
using engine::Vector2;

PlayLevelScreen::Bot AutoSolver::ForPlayScreen(bool quitWhenDone) {
    // The returned predicate holds a plain pointer to the solver, so it may be called only while
    // that component lives. It answers true while the bot is still running.
    return [quitWhenDone](engine::Node& node, Level& level) -> std::function<bool()> {
        auto* solver = node.AddComponent<AutoSolver>();
        solver->SetLevel(&level);
        solver->SetQuitWhenDone(quitWhenDone);
        return [solver] { return solver->result() == Result::RUNNING; };
    };
}

std::string AutoSolver::StatsLine(const Level& level) {
    const LevelStats& stats = level.stats();
    engine::Json line = engine::Json::object();
    line["moves"] = stats.moves;
    line["duration"] = stats.duration;
    line["resets"] = stats.resets;
    line["hintsUsed"] = stats.hintsUsed;
    return line.dump();
}

void AutoSolver::OnEnable() {
    // The event is raised for levels in general, hence the test for this bot's own. The RUNNING
    // test keeps a completion that comes after giving up from changing the verdict.
    m_completeToken = Level::OnComplete.Subscribe(*this, [this](Level* level, bool) {
        if (level == m_level && m_result == Result::RUNNING) Finish(Result::SOLVED);
    });
}

void AutoSolver::OnDisable() {
    Level::OnComplete.Unsubscribe(&m_completeToken);
}

// Clears progress and gives the full time budget again, but keeps the level, the budget's length
// and the output. CHOOSE, TAP_WAIT and SETTLE need no release here, because their UP has already
// been sent or no press was made.
void AutoSolver::Restart() {
    // A press held from before would keep its piece in the air for good.
    if (m_result == Result::RUNNING && m_step != Step::CHOOSE && m_step != Step::SETTLE &&
        m_step != Step::TAP_WAIT)
        Inject(static_cast<int>(PointerSample::Type::UP), m_pointer);
    m_result = Result::RUNNING;
    m_step = Step::CHOOSE;
    m_piece = nullptr;
    m_elapsed = 0.0f;
}

void AutoSolver::Finish(Result result) {
    m_result = result;
    // A function-local static is initialised once, so the reset is registered at the first
    // verdict, however many bots finish later.
    [[maybe_unused]] static const bool once = engine::Singletons::Register(
        "AutoSolver verdict", engine::Singletons::Lifetime::LAUNCH, ResetLastExitStatus);
    // ExitStatus reads m_result, so the result has to be stored first.
    s_lastExitStatus = ExitStatus();
    if (result == Result::SOLVED) {
        const std::string line = StatsLine(*m_level);
        if (m_output) {
            m_output(line);
        } else {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }
    } else {
        engine::Log::Error(Format("The bot could not solve the level within {0} seconds",
                                  FormatNumber(m_timeBudget)));
    }
    if (m_quitWhenDone) engine::Application::Quit();
}

void AutoSolver::Inject(int type, Vector2 world) {
    // Remembered because later steps release or move relative to the last injected point.
    m_pointer = world;
    engine::Input::Inject({static_cast<PointerSample::Type>(type), world, 0});
}

std::optional<Move> AutoSolver::NextMove() const {
    // The plan: the first real piece not yet on its own cells goes there next.
    const PuzzleModel& model = m_level->board()->model();
    // Lowest index first. If piece 0 is in place, 1 is a decoy and 2 is not yet home, the move for
    // 2 is returned; a piece for which the model has no move is passed over. Empty means nothing
    // is left to move.
    for (int32_t index = 0; index < model.PieceCount(); ++index) {
        if (model.IsDecoy(index) || model.IsPieceInSolution(index)) continue;
        if (std::optional<Move> move = model.SolutionMove(index)) return move;
    }
    return std::nullopt;
}

bool AutoSolver::FindPressPoint(const Piece* piece, Vector2& world) const {
    engine::Engine* engine = engine::Engine::Current();
    // Tries the tiles in order until one can be hit, so a piece partly covered by another can
    // still be picked up. On false, the output point is left unchanged.
    for (const Tile* tile : piece->tiles()) {
        const Vector2 p = tile->GetNode()->GetPosition();
        // With no engine there is nothing to hit-test against, so the first tile is accepted.
        if (!engine) {
            world = p;
            return true;
        }
        const engine::Graphic* hit = engine->GetEventSystem().Raycast(p);
        if (hit && hit->GetNode()->GetParent() == piece->GetNode()) {
            world = p;
            return true;
        }
    }
    return false;
}

// Where the piece must lie to make the move, in the board's frame.
Vector2 AutoSolver::TargetPosition(const Move& move) const {
    return m_level->board()->GetCellPosition(move.cell.x, move.cell.y);
}

void AutoSolver::Update() {
    if (!m_level || m_result != Result::RUNNING) return;
    // Unscaled time keeps the budget independent of the game's time scale.
    m_elapsed += engine::Time::UnscaledDeltaTime();
    if (m_elapsed > m_timeBudget) {
        // Let go of anything held so the level is left as a person would leave it.
        if (m_step != Step::CHOOSE && m_step != Step::SETTLE)
            Inject(static_cast<int>(PointerSample::Type::UP), m_pointer);
        Finish(Result::GAVE_UP);
        return;
    }
    // Comes after the budget check, so a level that never becomes interactable still ends in
    // GAVE_UP. Meanwhile the current step is held.
    if (!m_level->interactable()) return;
    constexpr int DOWN = static_cast<int>(PointerSample::Type::DOWN);
    constexpr int MOVE = static_cast<int>(PointerSample::Type::MOVE);
    constexpr int UP = static_cast<int>(PointerSample::Type::UP);
    const bool rotation = PlayServices::CurrentMode() == Mode::ROTATION;

    switch (m_step) {
        case Step::CHOOSE: {
            const std::optional<Move> move = NextMove();
            if (!move || static_cast<size_t>(move->piece) >= m_level->pieces().size())
                return;  // the level is finishing
            m_move = *move;
            m_piece = m_level->pieces()[static_cast<size_t>(move->piece)];
            const Piece::State state = m_piece->state();
            if (state != Piece::State::PALETTE && state != Piece::State::BOARD) return;
            Vector2 press;
            // A piece with no reachable tile is tried again on the next update, until the budget
            // runs out.
            if (!FindPressPoint(m_piece, press)) return;
            // One tap is made per round, and the rotation is compared again on returning to
            // CHOOSE, so no count of taps is kept. The drag starts only once the turns match.
            if (rotation && state == Piece::State::PALETTE && m_piece->rotation() != m_move.turns) {
                Inject(DOWN, press);
                m_step = Step::TAP_UP;
                return;
            }
            Inject(DOWN, press);
            m_step = Step::LIFT;
            return;
        }
        case Step::TAP_UP:
            Inject(UP, m_pointer);
            m_step = Step::TAP_WAIT;
            return;
        case Step::TAP_WAIT:
            m_step = Step::CHOOSE;
            return;
        case Step::LIFT:
            // This first movement is meant to turn the press into a drag; AIM checks on the next
            // update whether it did.
            Inject(MOVE, m_pointer + Vector2{0.0f, LIFT_DISTANCE});
            m_step = Step::AIM;
            return;
        case Step::AIM: {
            // The press did not become a drag, so it is released and the move is chosen anew after
            // SETTLE.
            if (m_piece->state() != Piece::State::DRAGGING) {
                Inject(UP, m_pointer);
                m_step = Step::SETTLE;
                return;
            }
            // The piece follows the pointer at a fixed offset from here on.
            engine::Node* container = m_level->draggingContainer();
            const Vector2 local = container->InverseTransformPoint(m_pointer);
            // Keeps the grip point: with the pointer at (10, 40) and the piece at (0, 30), the
            // offset is (10, 10), so a target of (100, 200) sends the pointer to (110, 210).
            const Vector2 offset = local - m_piece->position();
            m_moveFrom = m_pointer;
            m_moveTo = container->TransformPoint(TargetPosition(m_move) + offset);
            m_moveIndex = 0;
            m_step = Step::MOVE;
            // Falls through so that the first drag movement goes out in this same update.
            [[fallthrough]];
        }
        case Step::MOVE:
            ++m_moveIndex;
            // With six steps the fraction runs 1/6, 2/6 up to 6/6, so the last movement lands on
            // m_moveTo before the release. The cast matters: integer division would give 0 until
            // the final step.
            Inject(MOVE, Vector2::Lerp(m_moveFrom, m_moveTo,
                                       static_cast<float>(m_moveIndex) / DRAG_STEPS));
            if (m_moveIndex >= DRAG_STEPS) m_step = Step::RELEASE;
            return;
        case Step::RELEASE:
            Inject(UP, m_moveTo);
            m_step = Step::SETTLE;
            return;
        case Step::SETTLE:
            // Choosing again while the piece is still in flight would act on a state about to
            // change.
            if (m_piece && (m_piece->state() == Piece::State::DRAGGING ||
                            m_piece->state() == Piece::State::MOVING_TO_PALETTE))
                return;
            m_step = Step::CHOOSE;
            return;
    }
}

}  // namespace tessel
