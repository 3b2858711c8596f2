#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameProcess.h"
#include "TestFolders.h"
#include "engine/Json.h"

namespace {

namespace fs = std::filesystem;

using testsupport::Capture;
using testsupport::RunGame;

struct BotRun {
    int status = -1;
    std::vector<engine::Json> levels;
    engine::Json summary;
};

// The real binary's bot on a data folder; every line it prints is one JSON object.
BotRun RunBot(const std::string& data, int levels, const std::string& mode = "") {
    std::string out;
    BotRun run;
    run.status = RunGame("--headless --autoplay " + std::to_string(levels) +
                             (mode.empty() ? "" : " --mode " + mode) + " --data-dir " + data +
                             " --resources " TESSEL_RESOURCES_DIR,
                         Capture::OUT, &out);
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue;
        engine::Json json = engine::Json::parse(line);
        if (json.contains("summary")) {
            run.summary = std::move(json);
        } else {
            run.levels.push_back(std::move(json));
        }
    }
    return run;
}

std::multiset<std::string> Events(const fs::path& file) {
    std::multiset<std::string> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) events.insert(engine::Json::parse(line).at("event").get<std::string>());
    }
    return events;
}

std::pair<std::string, int> Where(const engine::Json& line) {
    return {line.at("world").get<std::string>(), line.at("level").get<int>()};
}

std::vector<engine::Json> OfMode(const std::vector<engine::Json>& lines, const std::string& mode) {
    std::vector<engine::Json> found;
    for (const engine::Json& line : lines) {
        if (line.at("mode") == mode) found.push_back(line);
    }
    return found;
}

TEST(AutoplayLaunch, FromAnEmptyFolderTheBotFinishesItsLevelsAndASecondRunGoesOn) {
    const std::string data = test_support::FreshDataDir("autoplay");
    const BotRun first = RunBot(data, 6);
    ASSERT_EQ(first.status, 0) << first.summary.dump();
    // The daily bonus opens after level 3: its level is listed, but the six are classic ones.
    const std::vector<engine::Json> daily = OfMode(first.levels, "daily");
    ASSERT_EQ(OfMode(first.levels, "basic").size(), 6u);
    ASSERT_EQ(first.levels.size(), 6u + daily.size());
    EXPECT_EQ(first.summary.at("summary"), "done");
    EXPECT_EQ(first.summary.at("levels"), 6);
    EXPECT_EQ(first.summary.at("daily"), daily.size());
    ASSERT_FALSE(daily.empty()) << "the first tier opens in the first six levels";
    EXPECT_EQ(daily[0].at("stars"), 3) << "a daily-bonus level earns stars too";
    EXPECT_EQ(daily[0].at("popups")[0], "dailyBonusLevelComplete");
    for (const engine::Json& line : first.levels) {
        for (const char* key : {"mode", "world", "level", "stars", "hints", "popups"})
            EXPECT_TRUE(line.contains(key)) << key << " missing in " << line.dump();
        ASSERT_FALSE(line.at("popups").empty()) << line.dump();
    }
    EXPECT_EQ(first.levels[0].at("mode"), "basic");
    EXPECT_EQ(Where(first.levels[0]), std::make_pair(std::string("basic-world-01"), 1));
    EXPECT_EQ(first.levels[0].at("stars"), 3);
    EXPECT_EQ(first.levels[0].at("popups")[0], "levelComplete");

    EXPECT_TRUE(fs::exists(fs::path(data) / "profile.dat"));
    const auto analytics = Events(fs::path(data) / "analytics.jsonl");
    EXPECT_GE(analytics.count("levelComplete"), 6u);
    EXPECT_GE(analytics.count("gachaAwarded"), 1u) << "five levels open a gift pack";
    EXPECT_TRUE(fs::exists(fs::path(data) / "attribution.jsonl"));

    // The last classic level of the first run is not played again: the second one goes on.
    std::pair<std::string, int> last;
    for (const engine::Json& line : first.levels) {
        if (line.at("mode") == "basic") last = Where(line);
    }
    const BotRun second = RunBot(data, 2);
    ASSERT_EQ(second.status, 0) << second.summary.dump();
    ASSERT_EQ(OfMode(second.levels, "basic").size(), 2u);
    for (const engine::Json& line : second.levels) {
        if (line.at("mode") != "basic") continue;
        // The level after the last one played, in its world or at the start of the next.
        const auto where = Where(line);
        if (where.first == last.first) {
            EXPECT_EQ(where.second, last.second + 1) << line.dump();
        } else {
            EXPECT_EQ(where.second, 1) << line.dump();
            EXPECT_GT(where.first, last.first) << line.dump();
        }
        break;
    }
    EXPECT_EQ(Events(fs::path(data) / "analytics.jsonl").count("sessionStarted"), 2u);
    // The house banner of each run reached the attribution file.
    EXPECT_GE(Events(fs::path(data) / "attribution.jsonl").count("i_ad"), 2u);
}

// Sixty levels from an empty folder are the first two worlds of the mode, each level once and in
// order, with the third world open when the second ends: every world opened before the bot ran
// out of levels, or it would have left the mode. In rotation mode the bot leaves the fresh
// game's first classic level through the menus and picks rotation on the main screen.
TEST(AutoplayLaunch, SixtyLevelsFromAnEmptyFolderPlayThroughTheFirstTwoWorldsOfTheMode) {
    for (const std::string mode : {"basic", "rotation"}) {
        SCOPED_TRACE(mode);
        const BotRun run = RunBot(test_support::FreshDataDir("autoplay-" + mode), 60, mode);
        ASSERT_EQ(run.status, 0) << run.summary.dump();
        EXPECT_EQ(run.summary.at("levels"), 60);
        EXPECT_EQ(run.summary.at("otherModes"), 0) << run.summary.dump();
        const std::vector<engine::Json> played = OfMode(run.levels, mode);
        ASSERT_EQ(played.size(), 60u);
        int stars = 0;
        for (size_t i = 0; i < played.size(); ++i) {
            const std::string world = mode + "-world-0" + (i < 30 ? "1" : "2");
            EXPECT_EQ(Where(played[i]), std::make_pair(world, static_cast<int>(i % 30) + 1))
                << played[i].dump();
            EXPECT_EQ(played[i].at("stars"), 3) << played[i].dump();
        }
        const std::vector<engine::Json> daily = OfMode(run.levels, "daily");
        EXPECT_EQ(run.levels.size(), played.size() + daily.size()) << "only the mode and daily";
        EXPECT_EQ(run.summary.at("daily"), daily.size());
        EXPECT_FALSE(daily.empty()) << "a daily-bonus tier opens within two worlds";
        for (const engine::Json& line : run.levels)
            stars += line.at("stars").get<int>();
        EXPECT_EQ(run.summary.at("stars"), stars);
        const engine::Json& worlds = run.summary.at("worlds");
        EXPECT_EQ(worlds.value(mode + "-world-01", ""), "completed") << worlds.dump();
        EXPECT_EQ(worlds.value(mode + "-world-02", ""), "completed") << worlds.dump();
        EXPECT_EQ(worlds.value(mode + "-world-03", ""), "unlocked") << worlds.dump();
    }
}

}  // namespace

// A frame limit that ends the run early is not the bot being stuck, and the message says which.
// A bot run whose saves all fail (a full disk) has kept nothing, and says so.
TEST(AutoplayLaunch, ARunWhoseSavesFailedIsNotReportedAsDone) {
    const std::string data = test_support::FreshDataDir("autoplay-full");
    std::string err;
    const int status =
        RunGame("--headless --autoplay 2 --data-dir " + data + " --resources " TESSEL_RESOURCES_DIR,
                Capture::ERR, &err, testsupport::FullDisk(512));
    EXPECT_EQ(status, 1) << err;
    EXPECT_NE(err.find("the progress was not kept"), std::string::npos) << err;
    EXPECT_NE(err.find("Could not save profile"), std::string::npos) << err;
}

TEST(AutoplayLaunch, AFrameLimitThatEndsTheRunEarlyIsToldApartFromBeingStuck) {
    const std::string data = test_support::FreshDataDir("autoplay-frames");
    std::string err;
    const int status = RunGame("--headless --autoplay 5 --frames 30 --data-dir " + data +
                                   " --resources " TESSEL_RESOURCES_DIR,
                               Capture::ERR, &err);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("the frame limit ended the run before the bot had finished 5 levels"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("got stuck"), std::string::npos) << err;
}
