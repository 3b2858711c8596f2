#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/Config.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/FrontEnd.h"
#include "platform/headless/Headless.h"
#include "progress/Profile.h"

namespace {

using Mode = tessel::LevelManager::Mode;
using Status = tessel::ProfileProgress::Status;

// A player well into the game: a dozen worlds in each mode and every daily tier met.
struct ProfileBench {
    ProfileBench()
        : folder(std::filesystem::temp_directory_path() /
                 ("tessel-bench-profile-" + std::to_string(::getpid()))),
          headless({TESSEL_BENCH_RESOURCES, folder.string()}) {
        tessel::Config::instance->Load("JSON/Config.json");
        auto& profile = *tessel::Profile::instance;
        profile.Reset();
        for (Mode mode : {Mode::BASIC, Mode::PREMIUM, Mode::ROTATION, Mode::DAILY}) {
            for (int w = 1; w <= 12; ++w) {
                profile.progress()[mode]->worlds.Set(
                    tessel::LevelManager::ModeName(mode) + "-world-" + std::to_string(w),
                    {w < 12 ? Status::COMPLETED : Status::UNLOCKED, w < 12 ? 30 : 7});
            }
        }
        for (int t = 1; t <= 5; ++t) {
            profile.dailyBonus().SetTier("tier-" + std::to_string(t),
                                         {true, 40 + t, engine::Clock::UtcNow()});
        }
        profile.player().SetStars(1000);
        profile.Save(true);
    }
    ~ProfileBench() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    platform::Headless headless;
};

// Every change of progress is written at once, so a save is on the path of the game's frames:
// the document, the cipher, and the write that reaches the disk before it replaces the file.
void BM_ProfileSave(benchmark::State& state) {
    ProfileBench bench;
    auto& profile = *tessel::Profile::instance;
    for (auto _ : state) {
        profile.player().SetHints(profile.player().hints() + 1);
        profile.Save(true);
    }
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

// Read, decipher and parse the whole profile, as at start-up.
void BM_ProfileLoad(benchmark::State& state) {
    ProfileBench bench;
    auto& profile = *tessel::Profile::instance;
    for (auto _ : state) {
        profile.Load(true);
        benchmark::DoNotOptimize(profile.player().stars());
    }
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

// The game's own share of a save: the document written as text and enciphered, without the disk.
void BM_ProfileEncode(benchmark::State& state) {
    ProfileBench bench;
    auto& profile = *tessel::Profile::instance;
    for (auto _ : state) {
        profile.player().SetHints(profile.player().hints() + 1);
        benchmark::DoNotOptimize(profile.WriteDocument(true));
    }
}
BENCHMARK(BM_ProfileEncode)->Unit(benchmark::kMicrosecond);

// The disk's share of a save: the same bytes through the file system's safe write (temporary
// file, fdatasync, rename), for telling the game's work from the disk's.
void BM_ProfileDiskWrite(benchmark::State& state) {
    ProfileBench bench;
    auto& profile = *tessel::Profile::instance;
    const std::string text = profile.WriteDocument(true);
    const std::string path = tessel::Profile::FilePath(true);
    engine::IFileSystem& files = *engine::Application::Files();
    for (auto _ : state)
        benchmark::DoNotOptimize(files.WriteFile(path, text));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ProfileDiskWrite)->Unit(benchmark::kMicrosecond);
