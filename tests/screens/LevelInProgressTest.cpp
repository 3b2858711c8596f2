#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "bots/AutoSolver.h"
#include "engine/Log.h"
#include "level/Move.h"
#include "play/Board.h"
#include "play/Level.h"
#include "play/Piece.h"
#include "play/Tile.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "progress/ProfileLevelInProgress.h"

namespace {

using gamescreentest::GameScreenFlow;
using tessel::LevelManager;
using tessel::Move;
using tessel::Profile;

constexpr const char* WORLD = "basic-world-01";
constexpr int LEVEL = 19;  // four pieces, no tutorial
constexpr const char* ROTATION_WORLD = "rotation-world-01";
constexpr int ROTATION_LEVEL = 9;  // three pieces, the second turned

// Runs the level player on the folder until it has laid `pieces` pieces and said "ready"; its
// id and the moves it reported, or -1.
pid_t StartPlayer(const std::string& dataDir, int pieces, std::vector<Move>& moves) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        const std::string exe = std::string(TESSEL_BINARY_DIR) + "/tessel-level-player";
        const std::string index = std::to_string(LEVEL);
        const std::string count = std::to_string(pieces);
        execl(exe.c_str(), exe.c_str(), dataDir.c_str(), TESSEL_RESOURCES_DIR, "basic", WORLD,
              index.c_str(), count.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string line;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(fds[0]);
    std::istringstream words(line);
    std::string ready;
    words >> ready;
    Move move;
    while (words >> move.piece >> move.cell.x >> move.cell.y >> move.turns)
        moves.push_back(move);
    if (ready != "ready") {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        return -1;
    }
    return pid;
}

class LevelInProgress : public GameScreenFlow {
protected:
    void OpenLevel(LevelManager::Mode mode = LevelManager::Mode::BASIC,
                   const std::string& world = WORLD, int index = LEVEL) {
        PlayLevel(mode, world, index);
    }
    // Opens the game on the level of a world whose earlier levels are solved.
    void LaunchOn(LevelManager::Mode mode = LevelManager::Mode::BASIC,
                  const std::string& world = WORLD, int index = LEVEL) {
        LaunchWith([&] { SetWorld(mode, world, index); });
        OpenLevel(mode, world, index);
    }
    tessel::Level* Level() const { return Game()->level(); }
    int Lying() const {
        int lying = 0;
        for (const tessel::Piece* piece : Level()->pieces())
            lying += piece->state() == tessel::Piece::State::BOARD ? 1 : 0;
        return lying;
    }
    // Lays pieces through the pointer, as the player does, until `count` lie on the board.
    void LayPieces(int count) {
        auto* solver = Level()->GetNode()->AddComponent<tessel::AutoSolver>();
        solver->SetLevel(Level());
        solver->SetOutput([](const std::string&) {});
        solver->SetQuitWhenDone(false);
        solver->Restart();
        ASSERT_TRUE(m_headless->StepUntil([&] { return Lying() >= count; }, 3000));
        solver->SetEnabled(false);
        engine::Node::Destroy(solver);
        m_headless->Step(10);
    }
    // Quits and starts the game again on the same folder, back on the level.
    void Relaunch(LevelManager::Mode mode = LevelManager::Mode::BASIC,
                  const std::string& world = WORLD, int index = LEVEL) {
        Launch();
        OpenLevel(mode, world, index);
    }
    static const tessel::ProfileLevelInProgress& Kept() {
        return Profile::instance->levelInProgress();
    }
};

// The player lays two pieces and the game is killed (a closed window, a crash): the next start
// shows the level with both pieces where they were.
TEST_F(LevelInProgress, TwoPiecesLaidSurviveAKilledGame) {
    LaunchWith([] { SetWorld(LevelManager::Mode::BASIC, WORLD, LEVEL); });
    m_headless.reset();

    std::vector<Move> laid;
    const pid_t pid = StartPlayer(m_folder, 2, laid);
    ASSERT_GT(pid, 0) << "the level player did not lay its pieces";
    ASSERT_EQ(laid.size(), 2u);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    Relaunch();
    EXPECT_EQ(Level()->board()->Moves(), laid);
    EXPECT_EQ(Lying(), 2);
    for (const Move& move : laid) {
        const tessel::Piece* piece = Level()->pieces()[static_cast<size_t>(move.piece)];
        EXPECT_EQ(piece->state(), tessel::Piece::State::BOARD);
        EXPECT_EQ(Level()->board()->GetPiece(move.cell.x, move.cell.y), piece);
    }
    EXPECT_TRUE(Level()->interactable());

    // And the level plays on from there to its end, which forgets it.
    Solve();
    EXPECT_TRUE(Kept().empty());
}

// Turned pieces of a rotation level come back turned.
TEST_F(LevelInProgress, TurnedPiecesComeBackTurned) {
    LaunchOn(LevelManager::Mode::ROTATION, ROTATION_WORLD, ROTATION_LEVEL);
    LayPieces(2);
    const std::vector<Move> laid = Level()->board()->Moves();
    ASSERT_EQ(laid.size(), 2u);
    bool turned = false;
    for (const Move& move : laid)
        turned = turned || move.turns != 0;
    ASSERT_TRUE(turned) << "the level should need a turned piece among the first two";

    // Where the player sees them: world place and size, and the tiles' places in the piece.
    struct Seen {
        engine::Vector2 world, scale, firstTile;
    };
    const auto seen = [&](const Move& move) {
        const tessel::Piece* piece = Level()->pieces()[static_cast<size_t>(move.piece)];
        const engine::Node* node = piece->GetNode();
        return Seen{node->GetPosition(), node->GetLocalScale(),
                    piece->tiles().front()->GetNode()->GetPosition()};
    };
    std::vector<Seen> before;
    for (const Move& move : laid)
        before.push_back(seen(move));

    Relaunch(LevelManager::Mode::ROTATION, ROTATION_WORLD, ROTATION_LEVEL);
    EXPECT_EQ(Level()->board()->Moves(), laid);
    for (size_t i = 0; i < laid.size(); ++i) {
        const Move& move = laid[i];
        EXPECT_EQ(Level()->pieces()[static_cast<size_t>(move.piece)]->rotation(), move.turns);
        const Seen after = seen(move);
        EXPECT_NEAR(after.world.x, before[i].world.x, 0.01f);
        EXPECT_NEAR(after.world.y, before[i].world.y, 0.01f);
        EXPECT_NEAR(after.scale.x, before[i].scale.x, 1e-4f);
        EXPECT_NEAR(after.firstTile.x, before[i].firstTile.x, 0.01f);
        EXPECT_NEAR(after.firstTile.y, before[i].firstTile.y, 0.01f);
    }
}

// What ends the level in progress: solving it, the reset button, going on to another level.
// Leaving it for the menus and coming back keeps it.
TEST_F(LevelInProgress, SolvingResettingOrAnotherLevelForgetItLeavingDoesNot) {
    struct Case {
        const char* name;
        bool kept;
    };
    for (const Case c : {Case{"back to the menus", true}, Case{"solved", false},
                         Case{"reset", false}, Case{"another level", false}}) {
        SCOPED_TRACE(c.name);
        LaunchOn();
        LayPieces(2);
        ASSERT_FALSE(Kept().empty());
        const std::string what = c.name;
        if (what == "back to the menus") {
            m_headless->Click(Centre(GameNode("ButtonBack")));
            ASSERT_TRUE(m_headless->StepUntil([] { return Game() == nullptr; }));
        } else if (what == "solved") {
            Solve();
        } else if (what == "reset") {
            m_headless->Click(Centre(GameNode("ButtonReset")));
            m_headless->Step(30);
            EXPECT_EQ(Lying(), 0);
        } else {
            OpenLevel(LevelManager::Mode::BASIC, WORLD, LEVEL - 1);
        }
        EXPECT_EQ(Kept().empty(), !c.kept);

        Relaunch();
        EXPECT_EQ(Lying(), c.kept ? 2 : 0);
    }
}

// A kept arrangement that does not fit the level any more (the level file changed, or the
// profile was edited) is dropped with a note; the rest of the profile is as it was.
TEST_F(LevelInProgress, AnArrangementThatNoLongerFitsIsDroppedWithANote) {
    LaunchOn();
    LayPieces(2);
    const std::vector<Move> laid = Level()->board()->Moves();
    const tessel::ProfileLevelInProgress::Place place = Kept().place();
    struct Case {
        const char* name;
        tessel::ProfileLevelInProgress::Place place;
        std::vector<Move> moves;
        const char* note;
    };
    tessel::ProfileLevelInProgress::Place changed = place;
    changed.id = "020010ca18555234250001";
    std::vector<Move> overlapping = {laid[0], laid[0]};
    overlapping[1].piece = laid[1].piece;
    std::vector<Move> noSuchPiece = {laid[0], {17, laid[1].cell, 0}};
    std::vector<Move> turnedInBasic = {{laid[0].piece, laid[0].cell, 2}};
    const Case cases[] = {
        {"a changed level file", changed, laid, "were dropped: the level is now"},
        {"two pieces on one cell", place, overlapping, "no longer fit it"},
        {"a piece the level lacks", place, noSuchPiece, "no longer fit it"},
        {"a turn basic levels do not allow", place, turnedInBasic, "no longer fit it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile::instance->levelInProgress().Keep(c.place, c.moves);
        Profile::instance->player().SetHints(7);
        Profile::instance->Save();
        engine::LogCapture log;
        Relaunch();
        EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, c.note));
        EXPECT_EQ(Lying(), 0);
        EXPECT_TRUE(Kept().empty());
        EXPECT_EQ(Profile::instance->player().hints(), 7);
    }
}

}  // namespace
