#include <gtest/gtest.h>
#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "ProfileTestSupport.h"
#include "data/Config.h"
#include "data/JSONNode.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/desktop/DesktopFileSystem.h"
#include "platform/headless/Headless.h"
#include "progress/Profile.h"

namespace fs = std::filesystem;
using profiletest::ReadText;
using profiletest::StartSaver;
using tessel::Profile;

namespace {

// The stars of the profile.dat in the folder; -1 when it does not decipher or parse.
int SavedStars(const fs::path& folder) {
    const auto plain = profiletest::DecipherWithOpenSsl(ReadText(folder / "profile.dat"));
    if (!plain) return -1;
    try {
        return tessel::JSONNode::Parse(*plain)["player"]["stars"].AsInt();
    } catch (const std::exception&) {
        return -1;
    }
}

// Files whose names hold a write's temporary suffix.
std::vector<std::string> TemporaryFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp") != std::string::npos) names.push_back(name);
    }
    return names;
}

// Two copies of the game on one folder: the one that came second never saves, so the profile
// only ever moves on and always reads. Watched while both run, with real processes.
TEST(DataLockTest, ASecondCopyOnTheSameFolderNeverSavesOverTheFirst) {
    profiletest::TempFolder folder("lock");
    profiletest::ChildGuard first(StartSaver(folder.str()));
    ASSERT_GT(first.get(), 0);
    profiletest::ChildGuard second(StartSaver(folder.str()));
    ASSERT_GT(second.get(), 0);

    int last = SavedStars(folder.path());
    for (int i = 0; i < 300; ++i) {
        const int stars = SavedStars(folder.path());
        ASSERT_GE(stars, 0) << "the profile did not read while two copies ran";
        ASSERT_GE(stars, last) << "an older copy saved over a newer one";
        last = stars;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // The game itself says so plainly and plays on.
    std::string err;
    testsupport::RunGame("--headless --frames 200 --data-dir " + folder.str(),
                         testsupport::Capture::ERR, &err);
    EXPECT_NE(err.find("already running on the data folder " + folder.str()), std::string::npos)
        << err;
    EXPECT_GE(SavedStars(folder.path()), last);

    // A copy that dies lets go of the folder: the next one saves again.
    first.Kill();
    second.Kill();
    const int atDeath = SavedStars(folder.path());
    profiletest::ChildGuard third(StartSaver(folder.str()));
    ASSERT_GT(third.get(), 0);
    third.Kill();
    EXPECT_GT(SavedStars(folder.path()), atDeath) << "the dead copy's lock stayed behind";
}

class DataLockFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        tessel::Config::instance->Load("JSON/Config.json");
        Profile::SetPlainOnly(false);
        Profile::instance->Reset();
    }
    void TearDown() override {
        engine::Application::Install(engine::Application::Platform(), m_previousFiles);
        Profile::instance->Reset();
        tessel::Config::instance->Reset();
    }
    void Use(engine::IFileSystem& files) {
        engine::Application::Install(engine::Application::Platform(), &files);
    }
    fs::path Dat() const { return folder.path() / "profile.dat"; }

    profiletest::TempFolder folder{"sync"};
    platform::Headless headless{{TESSEL_RESOURCES_DIR, folder.str()}};
    engine::LogCapture log;

private:
    engine::IFileSystem* m_previousFiles = engine::Application::Files();
};

// A disk that fails to take the data: the save says so, the old profile stays whole, and no
// temporary file is left behind.
TEST_F(DataLockFileTest, AFailingSyncKeepsTheOldProfileAndLeavesNoTemporaryFile) {
    Profile& profile = *Profile::instance;
    profile.Load();
    profile.player().SetStars(7);
    profile.Save();
    ASSERT_EQ(SavedStars(folder.path()), 7);

    platform::DesktopFileSystem failing([](int) {
        errno = EIO;
        return -1;
    });
    Use(failing);
    bool saved = true;
    auto token = Profile::OnPostSave.Subscribe([&saved](bool ok) { saved = ok; });
    profile.player().SetStars(8);
    profile.Save();
    Profile::OnPostSave.Unsubscribe(&token);

    EXPECT_FALSE(saved);
    EXPECT_EQ(SavedStars(folder.path()), 7);
    EXPECT_TRUE(TemporaryFiles(folder.path()).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "Could not save profile"));
}

// A second writer that comes in while the first is still forcing its file to the disk has a
// temporary file of its own: neither empties the other's, and the last rename wins whole.
TEST_F(DataLockFileTest, AWriterThatOverlapsAnotherNeverEmptiesItsFile) {
    const std::string path = (folder.path() / "shared.txt").string();
    const std::string firstText(5000, 'a');
    const std::string secondText(3000, 'b');
    platform::DesktopFileSystem second;
    bool secondOk = false;
    platform::DesktopFileSystem first([&](int fd) {
        secondOk = second.WriteFile(path, secondText);
        return ::fdatasync(fd);
    });

    EXPECT_TRUE(first.WriteFile(path, firstText));
    EXPECT_TRUE(secondOk);
    EXPECT_EQ(ReadText(path), firstText) << "the first writer's file was emptied or replaced";
    EXPECT_TRUE(TemporaryFiles(folder.path()).empty());
}

// A temporary profile a killed copy left behind goes when the next copy takes the folder.
TEST_F(DataLockFileTest, TemporaryProfilesOfADeadCopyAreRemoved) {
    profiletest::WriteText(folder.path() / "profile.dat.tmp.Ab12Cd", "half a profile");
    profiletest::WriteText(folder.path() / "notes.tmp.Ab12Cd", "not the game's");
    Profile::instance->Load();
    EXPECT_FALSE(fs::exists(folder.path() / "profile.dat.tmp.Ab12Cd"));
    EXPECT_TRUE(fs::exists(folder.path() / "notes.tmp.Ab12Cd"));
}

}  // namespace
