/*
 * Times single frames of the whole game running headless, at two moments: a piece dragged across
 * the game screen, and the gift popup with its boxes opening. Each benchmark builds its own
 * BootedGame, which boots into a temporary folder and steps frames while it waits for an idle game
 * screen. The benchmark then brings the game to the moment it wants through pointer input or the
 * popup manager, and checks that it got there. If it did not, it reports an error and returns, so
 * a frame of some other scene is not measured.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Node.h"
#include "game/Game.h"
#include "game/Loader.h"
#include "platform/headless/Headless.h"
#include "play/Level.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "screens/GachaGiftElement.h"
#include "screens/GachaPopup.h"
#include "screens/GameScreen.h"
#include "startup/InitializationManager.h"
#include "ui/framework/PopupManager.h"
#include "ui/framework/ScreenManager.h"

namespace {

// The shipped game started headless in a fresh data folder, on the game screen.
struct BootedGame {
    // Must stay declared before headless: members are initialised in declaration order, and
    // headless is given this path.
    std::string folder;
    platform::Headless headless;

    static std::string MakeFolder() {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tessel-bench-game-XXXXXX";
        const char* made = mkdtemp(pattern);
        return made ? made : "/tmp";
    }
    BootedGame() : folder(MakeFolder()), headless({TESSEL_BENCH_RESOURCES, folder}) {
        tessel::Profile::SetPlainOnly(true);
        // As `--screen game` opens it: start-up goes straight to the player's level, with no
        // splash to take over afterwards.
        tessel::Loader::SetFirstScreen("game");
        tessel::Boot("Start");
        headless.StepUntil(
            [] {
                const tessel::ScreenManager* screens = tessel::ScreenManager::instance;
                const auto* game =
                    screens ? dynamic_cast<const tessel::GameScreen*>(screens->GetCurrentScreen())
                            : nullptr;
                // While the manager or a GameScreen is still missing, game is null and the wait
                // goes on.
                return game && game->state() == tessel::GameScreen::State::IDLE;
            },
            2000);
        headless.Step(30);
    }
    ~BootedGame() {
        // The first screen is set through a static call and outlives this object, so it is cleared
        // for the next boot in this process.
        tessel::Loader::SetFirstScreen("");
        std::error_code ec;
        // The error_code form reports failure without throwing, which matters inside a destructor.
        std::filesystem::remove_all(folder, ec);
    }
};

// One frame of the game screen while a piece is held and moved.
void BM_GameScreenFrame(benchmark::State& state) {
    BootedGame game;
    auto* screen =
        dynamic_cast<tessel::GameScreen*>(tessel::ScreenManager::instance->GetCurrentScreen());
    if (!screen || !screen->level()) {
        state.SkipWithError("no game screen");
        return;
    }
    const engine::Vector2 palette = screen->level()->GetPalettePosition(0);
    game.headless.PointerDown(palette);
    game.headless.Step();
    game.headless.PointerMove({palette.x, palette.y + 300.0f});
    game.headless.Step(2);
    engine::Node* dragging = screen->level()->draggingContainer();
    if (!dragging || dragging->GetChildCount() == 0) {
        state.SkipWithError("no piece held");
        return;
    }
    float dx = 0.0f;
    for (auto _ : state) {
        // The offset runs 0, 7, 14 up to 203 and then returns to 0, so the pointer is in a new
        // place on each timed frame.
        dx = dx > 200.0f ? 0.0f : dx + 7.0f;
        game.headless.PointerMove({palette.x + dx, palette.y + 300.0f});
        game.headless.Step();
    }
}
BENCHMARK(BM_GameScreenFrame);

// One frame of the gift-pack popup while its boxes burst open.
void BM_GachaFrame(benchmark::State& state) {
    BootedGame game;
    tessel::PopupManager::instance->Show("gacha", {}, "gachaPackID", std::string("progress"));
    game.headless.Step(20);
    auto* popup = tessel::PopupManager::instance->GetCurrentPopup();
    auto* gacha = popup ? popup->GetNode()->GetComponent<tessel::GachaPopup>() : nullptr;
    if (!gacha || gacha->gifts().size() != 3) {
        state.SkipWithError("no gift popup");
        return;
    }
    for (auto _ : state) {
        // Opening the boxes is set-up and stays out of the figure. Boxes in a state not listed
        // here are left to carry on, so the timed frame finds them in motion.
        state.PauseTiming();
        for (tessel::GachaGiftElement* gift : gacha->gifts()) {
            if (gift->state() == tessel::GachaGiftElement::State::IDLE ||
                gift->state() == tessel::GachaGiftElement::State::DONE ||
                gift->state() == tessel::GachaGiftElement::State::PRIZE_VISIBLE)
                gift->Open(gift->index() == 1);
        }
        state.ResumeTiming();
        game.headless.Step();
    }
}
BENCHMARK(BM_GachaFrame);

}  // namespace
