#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Capture;

// A fresh folder per test, removed again.
class FaultRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tessel-fault-run-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }
    int Run(const std::string& args, std::string* err, std::string* out = nullptr) {
        const std::string common = " --data-dir " + (m_dir / "data").string() + " ";
        if (out) return testsupport::RunGame(common + args, Capture::OUT, out);
        return testsupport::RunGame(common + args, Capture::ERR, err);
    }
    // The game's resources with the scenes folder made by the test: every shipped scene but
    // the play scene, which is `playScene` (none when empty).
    std::string ResourcesWithPlayScene(const std::string& playScene) {
        const fs::path root = m_dir / "resources";
        fs::create_directories(root / "Scenes");
        for (const auto& entry : fs::directory_iterator(TESSEL_RESOURCES_DIR)) {
            if (entry.path().filename() != "Scenes")
                fs::create_symlink(entry.path(), root / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(TESSEL_RESOURCES_DIR "/Scenes")) {
            if (entry.path().filename() != "PlayLevel.json")
                fs::create_symlink(entry.path(), root / "Scenes" / entry.path().filename());
        }
        if (!playScene.empty()) std::ofstream(root / "Scenes/PlayLevel.json") << playScene;
        return root.string();
    }
    static std::string Level(const char* name) {
        return std::string(TESSEL_TEST_DATA_DIR) + "/play/" + name + ".json";
    }
    fs::path m_dir;
};

// A bot with no play screen to solve in ends at once with the reason, instead of waiting for
// ever.
TEST_F(FaultRun, AutosolveWithoutAPlaySceneExitsTwoWithTheReason) {
    const struct {
        std::string scene;
        const char* reason;
    } CASES[] = {
        {"", "could not be loaded"},
        {R"({"roots": []})", "has no play screen"},
        {R"({"roots": [{"name": "PlayLevel", "stretch": true}]})", "has no play screen"},
    };
    for (const auto& c : CASES) {
        fs::remove_all(m_dir / "resources");
        const std::string resources = ResourcesWithPlayScene(c.scene);
        std::string err;
        EXPECT_EQ(Run("--headless --autosolve --resources " + resources + " --play-level " +
                          Level("TwoPieces"),
                      &err),
                  2)
            << c.scene;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}

// A screenshot that could not be written is a failure with its reason.
TEST_F(FaultRun, AScreenshotThatCannotBeWrittenFailsWithStatusOne) {
    for (const std::string& target :
         {std::string("/dev/full"), (m_dir / "no/such/x.png").string()}) {
        std::string err;
        EXPECT_EQ(Run("--headless --frames 2 --screenshot " + target + " --gallery", &err), 1)
            << target;
        EXPECT_NE(err.find("could not write '" + target + "'"), std::string::npos) << err;
    }
    std::string err;
    const std::string good = (m_dir / "ok.png").string();
    EXPECT_EQ(Run("--headless --frames 2 --screenshot " + good + " --gallery", &err), 0) << err;
    EXPECT_GT(fs::file_size(good), 1000u);
}

// --size picks the picture's pixels, so a tall phone's screen can be looked at without one.
TEST_F(FaultRun, AScreenshotHasTheSizeAskedFor) {
    for (const auto& [size, w, h] :
         {std::tuple{"390x844", 390u, 844u}, std::tuple{"1080x2340", 1080u, 2340u},
          std::tuple{"1920x1080", 1920u, 1080u}}) {
        const std::string png = (m_dir / (std::string(size) + ".png")).string();
        std::string err;
        ASSERT_EQ(Run(std::string("--headless --frames 2 --size ") + size + " --screenshot " + png +
                          " --gallery",
                      &err),
                  0)
            << err;
        // The PNG header's width and height, big-endian after the signature and "IHDR".
        std::ifstream in(png, std::ios::binary);
        unsigned char header[24] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        const auto word = [&](int at) {
            return (unsigned{header[at]} << 24) | (unsigned{header[at + 1]} << 16) |
                   (unsigned{header[at + 2]} << 8) | unsigned{header[at + 3]};
        };
        EXPECT_EQ(word(16), w) << size;
        EXPECT_EQ(word(20), h) << size;
    }
}

// The bot's run with a screenshot and no frame count lasts until the bot is done.
TEST_F(FaultRun, AutosolveWithAScreenshotRunsUntilTheBotIsDone) {
    std::string out;
    const std::string png = (m_dir / "solved.png").string();
    ASSERT_EQ(Run("--headless --autosolve --screenshot " + png + " --play-level " +
                      Level("ThreeAndDecoy"),
                  nullptr, &out),
              0);
    EXPECT_EQ(nlohmann::json::parse(out)["moves"], 3);
    EXPECT_TRUE(fs::exists(png));
}

// A level that needs turned pieces: played in rotation mode when no mode is given, with a
// note; refused when the mode given cannot turn pieces.
TEST_F(FaultRun, ALevelThatNeedsTurnsIsPlayedInRotationModeOrRefused) {
    std::string err;
    EXPECT_EQ(Run("--headless --autosolve --play-level " + Level("TwoPiecesTurned"), &err), 0)
        << err;
    EXPECT_NE(err.find("needs turned pieces: playing it in rotation mode"), std::string::npos)
        << err;

    err.clear();
    EXPECT_EQ(
        Run("--headless --autosolve --mode basic --play-level " + Level("TwoPiecesTurned"), &err),
        2);
    EXPECT_NE(err.find("which the basic mode does not allow"), std::string::npos) << err;

    err.clear();
    EXPECT_EQ(Run("--headless --autosolve --mode ROTATION --play-level " + Level("TwoPiecesTurned"),
                  &err),
              0)
        << err;
    EXPECT_EQ(err.find("rotation mode"), std::string::npos) << "no note when asked for: " << err;

    // A level that needs no turns keeps the mode it was given, and gets no note.
    err.clear();
    EXPECT_EQ(Run("--headless --autosolve --play-level " + Level("TwoPieces"), &err), 0) << err;
    EXPECT_EQ(err.find("rotation"), std::string::npos) << err;
}

// A pipe named as the level file is refused at once, not waited on.
TEST_F(FaultRun, APipeAsTheLevelFileIsRefused) {
    const std::string fifo = (m_dir / "level.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string err;
    EXPECT_EQ(Run("--headless --play-level " + fifo, &err), 2);
    EXPECT_NE(err.find("is not a regular file"), std::string::npos) << err;
}

}  // namespace
