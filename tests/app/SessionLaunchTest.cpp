#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace {

namespace fs = std::filesystem;

// The managers of analytics, music, sound effects and advertising below a root with `Game`, as
// the main scene holds them.
const char* const SERVICE_ROOT = R"({
  "name": "Game",
  "components": [{"type": "Game"}],
  "children": [
    {"name": "AnalyticsManager",
     "components": [{"type": "AnalyticsManager", "initializationPriority": 10}],
     "children": [{"name": "AnalyticsServiceLogger",
                   "components": [{"type": "AnalyticsServiceLogger"}]}]},
    {"name": "MusicManager", "components": [{"type": "MusicManager", "initializationPriority": 20}]},
    {"name": "SoundEffectManager",
     "components": [{"type": "SoundEffectManager", "initializationPriority": 20}]},
    {"name": "AdvertisingManager",
     "components": [{"type": "AdvertisingManager", "initializationPriority": 30}]}
  ]
})";

int RunGame(const std::string& args) {
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                            std::string(TESSEL_BINARY_DIR) + "/tessel " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The real game, launched twice on one data folder, through its whole start-up sequence. The
// resources are a copy whose main scene holds the service managers (the shipped main scene is
// used as it is once it holds them itself).
TEST(SessionLaunch, TwoLaunchesWriteExactlyTwoSessionStarts) {
    const fs::path base = fs::path(TESSEL_BINARY_DIR) / "test-data/session-launch";
    fs::remove_all(base);
    fs::create_directories(base);
    const fs::path resources = base / "resources";
    fs::copy(TESSEL_RESOURCES_DIR, resources, fs::copy_options::recursive);
    const fs::path mainScene = resources / "Scenes/Main.json";
    engine::Json scene;
    std::ifstream(mainScene) >> scene;
    if (scene.dump().find("\"AnalyticsManager\"") == std::string::npos) {
        scene["roots"].push_back(engine::Json::parse(SERVICE_ROOT));
        std::ofstream(mainScene) << scene.dump(2);
    }
    const fs::path data = base / "data";
    const std::string args = "--headless --frames 200 --data-dir " + data.string() +
                             " --resources " + resources.string();
    ASSERT_EQ(RunGame(args), 0);
    ASSERT_EQ(RunGame(args), 0);

    std::vector<engine::Json> lines;
    std::ifstream in(data / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        lines.push_back(engine::Json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
        EXPECT_EQ(line["event"], "sessionStarted");
    EXPECT_EQ(lines[0]["user"], lines[1]["user"]);  // one device
    EXPECT_NE(lines[0]["session"], lines[1]["session"]);
}

}  // namespace
