/*
 * Times two menu situations in the headless game: showing the level grid again, and a resting
 * frame of the main screen. Both go through Start, which empties the data folder, names the first
 * screen, boots, and steps until a screen is current.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "game/Game.h"
#include "game/Loader.h"
#include "level/WorldProperties.h"
#include "platform/headless/Headless.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "screens/LevelSelectionScreen.h"
#include "ui/framework/ScreenManager.h"

namespace {

// The shipped game started on `screen` in a fresh data folder.
std::unique_ptr<platform::Headless> Start(const std::string& screen, const std::string& folder) {
    // Both benchmarks use the same folder, so what an earlier run saved is removed before the game
    // can read it.
    std::filesystem::remove_all(folder);
    // The first screen has to be named before Boot, which starts the game that uses it.
    tessel::Loader::SetFirstScreen(screen, "basic");
    auto headless = std::make_unique<platform::Headless>(
        platform::HeadlessOptions{TESSEL_BENCH_RESOURCES, folder});
    tessel::Boot("Start");
    headless->StepUntil([] {
        return tessel::ScreenManager::instance &&
               !tessel::ScreenManager::instance->currentScreenName().empty();
    });
    headless->Step(30);
    return headless;
}

// Showing the level grid for a world of 30 levels: the 100 elements re-targeted and refreshed,
// then one frame.
void BM_LevelSelectionShow(benchmark::State& state) {
    auto headless = Start("levelSelection", "/tmp/tessel-bench-menus");
    tessel::LevelManager* levels = tessel::LevelManager::instance;
    // A copy, so the longer level list is built without altering the manager's own world in place.
    tessel::WorldProperties world = *levels->world();
    std::vector<std::string> files;
    // The world's levels repeat until there are 30: with 12 levels, the indices run 0 to 11 twice
    // and then 0 to 5.
    for (int i = 0; i < 30; ++i)
        files.push_back(world.GetLevels()[static_cast<size_t>(i) % world.GetLevels().size()]);
    world.SetLevels(files);
    levels->SetWorld(&world);
    tessel::ScreenManager* screens = tessel::ScreenManager::instance;
    for (auto _ : state) {
        screens->GetScreen("levelSelection")->Show();
        headless->Step();
    }
    // This static setting would otherwise carry over into the next benchmark.
    tessel::Loader::SetFirstScreen("");
}
BENCHMARK(BM_LevelSelectionShow)->Unit(benchmark::kMicrosecond);

// One headless frame of the main screen at rest.
void BM_MenuFrame(benchmark::State& state) {
    auto headless = Start("main", "/tmp/tessel-bench-menus");
    for (auto _ : state)
        headless->Step();
    tessel::Loader::SetFirstScreen("");
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
