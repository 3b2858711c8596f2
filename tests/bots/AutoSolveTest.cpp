/*
 * Lets the bot play real levels in a headless engine and judges it by its result, its one-line
 * JSON statistics and the final state of the level. A test boots a level through the play fixture,
 * then calls Solve, which steps frames until the bot stops running. Hand-made levels pin exact
 * numbers, and generated ones compare the moves with the count of real pieces. Booting replaces
 * the engine, so the solver pointer has to be cleared before Solve is used on a newly booted
 * level.
 */
#include <string>
#include <vector>

#include "../play/PlayTestSupport.h"
#include "bots/AutoSolver.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "generator/LevelGenerator.h"
#include "level/LevelCheck.h"

namespace {

using playtest::PlayFixture;
using tessel::AutoSolver;
using tessel::LevelManager;

class AutoSolveFixture : public PlayFixture {
protected:
    // Runs the bot on the level the controller holds; the statistics line, or "" if it gave up.
    std::string Solve(int maxFrames = 3000) {
        // A solver that a test has already made is kept with its settings, such as a time budget.
        // It then also keeps its own output callback, because the one below is set only on a
        // solver created here.
        if (!solver) {
            solver = level->GetNode()->AddComponent<AutoSolver>();
            solver->SetLevel(level);
            solver->SetOutput([this](const std::string& line) { output = line; });
        }
        // The wait below ends once the result is no longer RUNNING, so the result of an earlier
        // level has to be replaced first.
        solver->Restart();
        output.clear();
        headless->StepUntil([&] { return solver->result() != AutoSolver::Result::RUNNING; },
                            maxFrames);
        // Running out of maxFrames while the bot is still RUNNING counts as a failure too, just
        // like giving up.
        return solver->result() == AutoSolver::Result::SOLVED ? output : std::string();
    }

    // Not owned: the component belongs to the level's node and goes with it.
    AutoSolver* solver = nullptr;
    std::string output;
};

TEST_F(AutoSolveFixture, SolvesHandMadeLevelsThroughThePointerAndReportsOneJsonLine) {
    // The moves are the pieces that belong in the solution, so ThreeAndDecoy expects 3 with the
    // decoy left alone.
    const struct {
        const char* level;
        LevelManager::Mode mode;
        int moves;
    } CASES[] = {{"TwoPieces", LevelManager::Mode::BASIC, 2},
                 {"TwoPiecesTurned", LevelManager::Mode::ROTATION, 2},
                 {"ThreeAndDecoy", LevelManager::Mode::BASIC, 3},
                 {"NineByNine", LevelManager::Mode::BASIC, 8}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.level);
        solver = nullptr;
        Boot(c.level, c.mode);
        const std::string line = Solve();
        ASSERT_FALSE(line.empty());
        const engine::Json stats = engine::Json::parse(line);
        EXPECT_EQ(stats["moves"], c.moves);
        EXPECT_EQ(stats["resets"], 0);
        EXPECT_EQ(stats["hintsUsed"], 0);
        EXPECT_GT(stats["duration"].get<float>(), 0.0f);
        EXPECT_EQ(level->state(), tessel::Level::State::DONE);
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
}

TEST_F(AutoSolveFixture, GivesUpWhenTheTimeBudgetRunsOut) {
    Boot("TwoPieces");
    solver = level->GetNode()->AddComponent<AutoSolver>();
    solver->SetLevel(level);
    solver->SetTimeBudget(0.2f);  // too short for two pieces
    engine::LogCapture log;
    EXPECT_EQ(Solve(), "");
    // Giving up is logged as exactly one error, not repeated on later frames.
    ASSERT_EQ(log.Count(engine::LogLevel::ERROR), 1u);
    EXPECT_EQ(solver->result(), AutoSolver::Result::GAVE_UP);
    EXPECT_EQ(solver->ExitStatus(), 1);
}

// The sanitizer build plays the same levels many times slower; it checks the first twenty.
#if defined(__SANITIZE_ADDRESS__)
constexpr int GENERATED_SEEDS = 20;
#else
constexpr int GENERATED_SEEDS = 100;
#endif

// Every level the generator makes from a hundred seeds can be solved by hand, in basic and in
// rotation mode.
TEST_F(AutoSolveFixture, SolvesAHundredGeneratedLevelsInBasicAndRotationMode) {
    for (const LevelManager::Mode mode :
         {LevelManager::Mode::BASIC, LevelManager::Mode::ROTATION}) {
        solver = nullptr;  // went with the previous engine
        Boot("Single", mode);
        tessel::LevelGenerator generator;
        // Counts turned pieces over all seeds, to prove that the rotation pass really met some;
        // otherwise it could succeed on levels no harder than the basic ones.
        int rotated = 0;
        for (int seed = 1; seed <= GENERATED_SEEDS; ++seed) {
            SCOPED_TRACE(testing::Message() << LevelManager::ModeName(mode) << " seed " << seed);
            tessel::LevelGeneratorStats stats;
            tessel::LevelGeneratorParams params = tessel::LevelGeneratorParams::Defaults(seed);
            params.SetMode(LevelManager::CurrentMode());
            const auto generated = generator.Generate(params, stats);
            ASSERT_TRUE(generated);
            ASSERT_TRUE(tessel::LevelCheck::Faults(*generated).empty());
            for (const auto& piece : generated->GetPieces())
                rotated += piece.GetRotation() != 0 ? 1 : 0;
            // Each generated level replaces the previous one in the same engine, so one solver
            // serves all seeds of a mode and Solve restarts it each time.
            level->Load(*generated);
            headless->Step();
            const std::string line = Solve();
            ASSERT_FALSE(line.empty());
            int real = 0;
            for (const auto& piece : generated->GetPieces())
                real += piece.IsFake() ? 0 : 1;
            // One move per real piece means that the bot never had to place a piece twice and
            // never counted a fake one.
            EXPECT_EQ(engine::Json::parse(line)["moves"], real);
        }
        if (mode == LevelManager::Mode::ROTATION) {
            EXPECT_GT(rotated, 0);
        }
    }
}

// Starting the bot over in the middle of a drag lets go of the piece first.
TEST_F(AutoSolveFixture, ARestartInTheMiddleOfADragLetsGoAndStillSolves) {
    Boot("TwoPieces");
    solver = level->GetNode()->AddComponent<AutoSolver>();
    solver->SetLevel(level);
    solver->SetOutput([this](const std::string& line) { output = line; });
    // Stops the frames at the moment the first piece is held. Solve then finds the existing solver
    // and restarts it with the drag still open.
    ASSERT_TRUE(headless->StepUntil(
        [&] { return PieceAt(0)->state() == tessel::Piece::State::DRAGGING; }, 100));
    EXPECT_FALSE(Solve().empty());
    EXPECT_EQ(level->state(), tessel::Level::State::DONE);
}

}  // namespace
