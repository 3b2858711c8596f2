/*
 * Checks the analytics service that appends each event as one line of JSON to a file in the data
 * folder. Two tests start the real main scene through Launch and read the file back; the last one
 * calls the service directly with identifiers of its own. The data folder outlives a launch, so
 * lines add up within a test, while the fixture empties it between tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestFolders.h"
#include "data/Config.h"
#include "engine/Json.h"
#include "engine/SceneLoader.h"
#include "game/Game.h"
#include "platform/headless/Headless.h"
#include "platform/services/FileAnalyticsService.h"
#include "services/AnalyticsManager.h"
#include "services/Services.h"
#include "startup/InitializationManager.h"

namespace {

namespace fs = std::filesystem;
using platform::FileAnalyticsService;

// Each line must be a complete JSON document. A file that cannot be opened gives an empty list.
std::vector<engine::Json> ReadLines(const std::string& path) {
    std::vector<engine::Json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(engine::Json::parse(line));
    return lines;
}

class AnalyticsFileTest : public ::testing::Test {
protected:
    AnalyticsFileTest() {
        // Member initialisers run before this body, so the path is already set. A folder that does
        // not exist is no error here.
        fs::remove_all(m_dataDir);
        tessel::Config::instance->Reset();
    }
    ~AnalyticsFileTest() override {
        engine::services::Install({});
        tessel::Config::instance->Reset();
    }

    // One launch of the game on the data folder: the desktop service, the configuration, the
    // main scene with its managers initialised in order, then some frames of play.
    void Launch(const char* config = "{}") {
        // Lives for one call only: a second Launch gets a new engine over the same folder, as a
        // restart would.
        platform::Headless headless({TESSEL_RESOURCES_DIR, m_dataDir});
        ASSERT_TRUE(tessel::Config::instance->Load("JSON/Config.json"));
        // Parsed after the file, so a test's text overrides the shipped settings.
        tessel::Config::instance->ParseConfig(config);
        platform::ServiceSettings settings;
        // Looks settings up in the configuration, which is why that is loaded before the service
        // is built.
        settings.getBool = [](std::string_view key, bool fallback) {
            return tessel::Config::instance->GetValue(key, fallback);
        };
        FileAnalyticsService service(settings);
        engine::services::Install({.analytics = &service});
        tessel::RegisterGameComponents();
        ASSERT_NE(engine::SceneLoader::Load("Main"), nullptr);
        ASSERT_NE(tessel::InitializationManager::instance, nullptr);
        tessel::InitializationManager::instance->InitAll();
        headless.Step(10);
        // The service is a local variable and must be uninstalled before it goes out of scope.
        engine::services::Install({});
    }

    std::string FilePath() const { return m_dataDir + "/" + FileAnalyticsService::FILE_NAME; }

    // One folder per test: the tests may run side by side.
    std::string m_dataDir = test_support::FreshDataDir("analytics-file");
};

TEST_F(AnalyticsFileTest, TwoLaunchesWriteExactlyTwoSessionStarts) {
    Launch();
    Launch();
    const auto lines = ReadLines(FilePath());
    // One line per launch: the second launch appends, and the frames of play add no events.
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_EQ(line["event"], "sessionStarted");
        EXPECT_EQ(line["user"], tessel::AnalyticsManager::userID());
        // 32 hexadecimal digits and 4 hyphens make 36 characters.
        EXPECT_EQ(line["session"].get<std::string>().size(), 36u);
        // The final Z marks the time as UTC.
        EXPECT_EQ(line["time"].get<std::string>().back(), 'Z');
        const auto& p = line["parameters"];
        std::vector<std::string> keys;
        for (const auto& [key, value] : p.items()) {
            keys.push_back(key);
            EXPECT_TRUE(value.is_string()) << key;
        }
        EXPECT_EQ(keys, (std::vector<std::string>{"appVersion", "deviceModel", "operatingSystem"}));
    }
}

TEST_F(AnalyticsFileTest, TheSettingSwitchesTheFileOff) {
    Launch(R"({"analytics": {"file": {"enabled": false}}})");
    EXPECT_FALSE(fs::exists(FilePath()));
    // The default settings write again, and the count of 1 shows the first launch left nothing
    // behind.
    Launch();
    EXPECT_EQ(ReadLines(FilePath()).size(), 1u);
}

TEST_F(AnalyticsFileTest, EachValueKeepsItsKindAndLinesAppend) {
    platform::Headless headless({TESSEL_RESOURCES_DIR, m_dataDir});
    // Built without settings, the service still writes.
    FileAnalyticsService service;
    service.SetIdentifiers("abcd-efgh-jkmn", "s-1");
    // The quotes and the newline in the text must be escaped: a raw newline would split the event
    // over two lines and break the count below.
    const engine::services::AnalyticsParameter values[] = {
        {"name", std::string("line \"one\"\n")}, {"ratio", 1.5}, {"count", int64_t{3}}};
    service.LogEvent("first", values);
    service.LogEvent("second");
    const auto lines = ReadLines(FilePath());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["user"], "abcd-efgh-jkmn");
    EXPECT_EQ(lines[0]["session"], "s-1");
    EXPECT_EQ(lines[0]["parameters"]["name"], "line \"one\"\n");
    EXPECT_EQ(lines[0]["parameters"]["ratio"], 1.5);
    EXPECT_EQ(lines[0]["parameters"]["count"], 3);
    EXPECT_EQ(lines[1]["event"], "second");
    EXPECT_TRUE(lines[1]["parameters"].empty());
}

}  // namespace
