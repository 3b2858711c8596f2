// tessel-level-player DATA_DIR RESOURCES_DIR MODE WORLD INDEX PIECES
//
// Starts the shipped game headless on DATA_DIR, opens level INDEX of WORLD in MODE on the game
// screen and lays PIECES of its pieces on the board through the pointer, as a player does. Then
// says "ready" with the moves on standard output ("ready piece x y turns ...") and goes on
// running frame after frame until it is killed. The level-in-progress test kills it there and
// starts the game again.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bots/AutoSolver.h"
#include "game/Game.h"
#include "game/Loader.h"
#include "level/Mode.h"
#include "platform/headless/Headless.h"
#include "play/Board.h"
#include "play/Level.h"
#include "play/Piece.h"
#include "progress/LevelManager.h"
#include "screens/GameScreen.h"
#include "ui/framework/ScreenManager.h"

namespace {

tessel::GameScreen* Game() {
    tessel::ScreenManager* screens = tessel::ScreenManager::instance;
    return screens ? dynamic_cast<tessel::GameScreen*>(screens->GetCurrentScreen()) : nullptr;
}

bool Idle() {
    return Game() && Game()->state() == tessel::GameScreen::State::IDLE;
}

int PiecesLying(const tessel::Level& level) {
    int lying = 0;
    for (const tessel::Piece* piece : level.pieces())
        lying += piece->state() == tessel::Piece::State::BOARD ? 1 : 0;
    return lying;
}

int Fail(const char* what) {
    std::fprintf(stderr, "tessel-level-player: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr,
                     "usage: tessel-level-player DATA_DIR RESOURCES_DIR MODE WORLD INDEX PIECES\n");
        return 2;
    }
    const tessel::Mode mode = tessel::ParseMode(argv[3]);
    const std::string world = argv[4];
    const int index = std::atoi(argv[5]);
    const int wanted = std::atoi(argv[6]);

    tessel::Loader::SetFirstScreen("game");
    platform::Headless headless({argv[2], argv[1]});
    tessel::Boot("Start");
    if (!headless.StepUntil(Idle)) return Fail("the game screen did not open");
    if (!tessel::LevelManager::instance->LoadLevel(mode, world, index))
        return Fail("no such level");
    tessel::ScreenManager::instance->SetScreen("game", true);
    headless.Step();
    if (!headless.StepUntil(Idle)) return Fail("the level did not open");

    tessel::Level* level = Game()->level();
    auto* solver = level->GetNode()->AddComponent<tessel::AutoSolver>();
    solver->SetLevel(level);
    solver->SetOutput([](const std::string&) {});
    solver->SetQuitWhenDone(false);
    solver->Restart();
    if (!headless.StepUntil([&] { return PiecesLying(*level) >= wanted; }, 3000))
        return Fail("the pieces were not laid");
    // The bot stops between two moves: nothing is held when the game dies.
    solver->SetEnabled(false);
    headless.Step(10);

    std::string line = "ready";
    for (const tessel::Move& move : level->board()->Moves()) {
        line += " " + std::to_string(move.piece) + " " + std::to_string(move.cell.x) + " " +
                std::to_string(move.cell.y) + " " + std::to_string(move.turns);
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    for (;;) {
        headless.Step();
        usleep(5000);
    }
}
