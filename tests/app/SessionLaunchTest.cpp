#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TestFolders.h"
#include "engine/Json.h"

namespace {

namespace fs = std::filesystem;

using testsupport::RunGame;

// The real game, launched twice on one data folder, through its whole start-up sequence.
TEST(SessionLaunch, TwoLaunchesWriteExactlyTwoSessionStarts) {
    const fs::path base = test_support::FreshDataDir("session-launch");
    const fs::path data = base / "data";
    const std::string args = "--headless --frames 200 --data-dir " + data.string() +
                             " --resources " TESSEL_RESOURCES_DIR;
    ASSERT_EQ(RunGame(args), 0);
    ASSERT_EQ(RunGame(args), 0);

    std::vector<engine::Json> lines;
    std::ifstream in(data / "analytics.jsonl");
    // Screens shown and buttons pressed are reported too; the sessions are what counts here.
    for (std::string line; std::getline(in, line);) {
        engine::Json event = engine::Json::parse(line);
        if (event["event"] == "sessionStarted") lines.push_back(std::move(event));
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["user"], lines[1]["user"]);  // one device
    EXPECT_NE(lines[0]["session"], lines[1]["session"]);
}

}  // namespace
