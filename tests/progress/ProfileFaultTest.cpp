#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <set>
#include <string>

#include "ProfileTestSupport.h"
#include "data/Config.h"
#include "data/JSONNode.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/desktop/DesktopFileSystem.h"
#include "platform/headless/Headless.h"
#include "progress/Profile.h"
#include "util/Utils.h"

namespace fs = std::filesystem;
using profiletest::ReadText;
using profiletest::RunTessel;
using profiletest::WriteText;
using tessel::Profile;

namespace {

// The real files, with failures switched on by the test: a read of a named file, every write
// (a full disk, a read-only folder), every rename.
class FaultyFiles final : public engine::IFileSystem {
public:
    std::optional<std::string> ReadFile(const std::string& path) override {
        if (unreadable.contains(path)) return std::nullopt;
        return m_real.ReadFile(path);
    }
    std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes,
                                               std::string& reason) override {
        return m_real.ReadRegularFile(path, maxBytes, reason);
    }
    bool WriteFile(const std::string& path, std::string_view data) override {
        ++writes;
        return !failWrites && m_real.WriteFile(path, data);
    }
    bool Exists(const std::string& path) override { return m_real.Exists(path); }
    bool RemoveFile(const std::string& path) override { return m_real.RemoveFile(path); }
    bool Rename(const std::string& from, const std::string& to) override {
        return !failRenames && m_real.Rename(from, to);
    }
    bool CreateDirectories(const std::string& path) override {
        return m_real.CreateDirectories(path);
    }
    std::vector<std::string> ListFiles(const std::string& folder) override {
        return m_real.ListFiles(folder);
    }

    std::set<std::string> unreadable;
    bool failWrites = false;
    bool failRenames = false;
    int writes = 0;

private:
    platform::DesktopFileSystem m_real;
};

class ProfileFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        tessel::Config::instance->Load("JSON/Config.json");
        Profile::SetPlainOnly(false);
        engine::Application::Install(engine::Application::Platform(), &files);
        profile.Reset();
        m_trouble =
            Profile::OnTrouble.Subscribe([this](const std::string& m) { troubles.push_back(m); });
    }
    void TearDown() override {
        Profile::OnTrouble.Unsubscribe(&m_trouble);
        profile.Reset();
        tessel::Config::instance->Reset();
    }
    std::string Dat() const { return (folder.path() / "profile.dat").string(); }
    size_t Warnings(std::string_view fragment) const {
        size_t n = 0;
        for (const auto& e : log.Entries())
            n += e.message.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    profiletest::TempFolder folder{"profile-fault"};
    platform::Headless headless{{TESSEL_RESOURCES_DIR, folder.str()}};
    FaultyFiles files;
    Profile& profile = *Profile::instance;
    engine::LogCapture log;
    std::vector<std::string> troubles;

private:
    engine::Event<std::string>::Token m_trouble = 0;
};

// A profile that exists but cannot be read is never written over: it is moved aside whole, the
// player is told once, and the new profile starts beside it.
TEST_F(ProfileFaultTest, AProfileThatCannotBeReadIsMovedAsideNotOverwritten) {
    profile.player().SetStars(42);
    profile.Save();
    const std::string before = ReadText(Dat());
    files.unreadable.insert(Dat());

    profile.Load();

    EXPECT_EQ(ReadText(Dat() + ".bad"), before) << "the old profile, whole";
    EXPECT_TRUE(fs::is_regular_file(Dat())) << "a new one in its place";
    EXPECT_NE(ReadText(Dat()), before);
    EXPECT_EQ(profile.player().stars(), 0);
    EXPECT_EQ(Warnings("Could not load profile: cannot read"), 1u);
    EXPECT_EQ(Warnings("kept as " + Dat() + ".bad"), 1u);
    EXPECT_EQ(troubles.size(), 1u);
}

// When it cannot even be moved aside, the game runs on without ever saving over it.
TEST_F(ProfileFaultTest, AnUnreadableProfileThatCannotBeMovedIsNeverSavedOver) {
    profile.player().SetStars(42);
    profile.Save();
    const std::string before = ReadText(Dat());
    files.unreadable.insert(Dat());
    files.failRenames = true;

    profile.Load();
    for (int i = 0; i < 5; ++i) {
        profile.player().SetStars(i);
        profile.Save();
    }

    EXPECT_EQ(ReadText(Dat()), before);
    EXPECT_FALSE(fs::exists(Dat() + ".bad"));
    EXPECT_EQ(Warnings("is not saved this session"), 1u);
    EXPECT_EQ(troubles.size(), 1u);
}

// A full disk or a read-only folder: the old profile stays whole, the player hears of it once a
// session however often the game saves, and play goes on with what is in memory.
TEST_F(ProfileFaultTest, FailedSavesKeepTheOldProfileAndAreToldOnceASession) {
    profile.Load();
    profile.player().SetStars(7);
    profile.Save();
    const std::string before = ReadText(Dat());

    files.failWrites = true;
    for (int i = 0; i < 6; ++i) {
        profile.player().SetStars(100 + i);
        profile.Save();
    }
    EXPECT_EQ(ReadText(Dat()), before);
    EXPECT_EQ(Warnings("Could not save profile"), 1u);
    EXPECT_EQ(troubles.size(), 1u);
    EXPECT_EQ(profile.player().stars(), 105) << "the game keeps its state";

    // The disk has room again: the next save writes what the player has.
    files.failWrites = false;
    profile.Save();
    EXPECT_NE(ReadText(Dat()), before);
}

TEST(SaturatingAdd, CountersStopAtTheEndsOfTheirRange) {
    const struct {
        int a, b, sum;
    } CASES[] = {
        {1, 2, 3},   {INT_MAX, 1, INT_MAX}, {INT_MAX - 1, 5, INT_MAX}, {INT_MIN, -1, INT_MIN},
        {0, -1, -1}, {INT_MAX, INT_MIN, -1}};
    for (const auto& c : CASES)
        EXPECT_EQ(tessel::Utils::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

// Launches of the real game on real folders.
class ProfileFaultLaunchTest : public ::testing::Test {
protected:
    int Launch(std::string* err, const std::string& extra = "") {
        return RunTessel("--headless --frames 60 --data-dir " + folder.str() + " " + extra, err);
    }
    fs::path Dat() const { return folder.path() / "profile.dat"; }
    static size_t Occurrences(const std::string& text, const std::string& fragment) {
        size_t n = 0;
        for (size_t at = text.find(fragment); at != std::string::npos;
             at = text.find(fragment, at + 1))
            ++n;
        return n;
    }

    profiletest::TempFolder folder{"profile-fault-launch"};
};

// A profile.dat the game cannot open, even as root: a folder of that name (here with a file in
// it, standing for whatever the player keeps there). It is moved aside whole, not replaced.
TEST_F(ProfileFaultLaunchTest, AnUnopenableProfileIsKeptAsideWholeAndToldOnce) {
    fs::create_directories(Dat());
    WriteText(Dat() / "keep.txt", "mine");

    std::string err;
    ASSERT_EQ(Launch(&err), 0) << err;

    EXPECT_EQ(ReadText(folder.path() / "profile.dat.bad" / "keep.txt"), "mine");
    EXPECT_TRUE(fs::is_regular_file(Dat()));
    EXPECT_EQ(Occurrences(err, "Could not load profile"), 1u) << err;
    EXPECT_NE(err.find("kept as"), std::string::npos) << err;
    err.clear();
    ASSERT_EQ(Launch(&err), 0) << err;
    EXPECT_EQ(err.find("profile"), std::string::npos) << "the new profile reads back: " << err;
}

// Two damaged profiles in a row: the second copy goes beside the first, not over it.
TEST_F(ProfileFaultLaunchTest, TwoDamagedProfilesInARowAreBothKept) {
    std::string err;
    WriteText(Dat(), "first damage");
    ASSERT_EQ(Launch(&err), 0) << err;
    WriteText(Dat(), "second damage");
    ASSERT_EQ(Launch(&err), 0) << err;

    EXPECT_EQ(ReadText(folder.path() / "profile.dat.bad"), "first damage");
    EXPECT_EQ(ReadText(folder.path() / "profile.dat.bad.2"), "second damage");
}

// A profile.dat that links elsewhere (a synced folder, say) stays a link, to the new profile.
TEST_F(ProfileFaultLaunchTest, ALinkedProfileStaysALinkToTheNewProfile) {
    const fs::path store = folder.path() / "store";
    fs::create_directories(store);
    WriteText(store / "real.dat", "damaged");
    fs::create_symlink("store/real.dat", Dat());

    std::string err;
    ASSERT_EQ(Launch(&err), 0) << err;
    ASSERT_TRUE(fs::is_symlink(Dat()));
    EXPECT_EQ(fs::read_symlink(Dat()), "store/real.dat");
    EXPECT_NE(ReadText(store / "real.dat"), "damaged");
    EXPECT_EQ(ReadText(folder.path() / "profile.dat.bad"), "damaged");

    err.clear();
    ASSERT_EQ(Launch(&err), 0) << err;
    EXPECT_EQ(err.find("profile"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_symlink(Dat()));
}

// A session count at the top of its range stays there instead of wrapping negative.
TEST_F(ProfileFaultLaunchTest, TheSessionCountSaturates) {
    const fs::path plain = folder.path() / "profile.json";
    WriteText(plain, R"({"version": 1, "meta": {"sessions": 2147483647}})");
    std::string err;
    ASSERT_EQ(Launch(&err, "--plain-profile"), 0) << err;
    const auto doc = tessel::JSONNode::Parse(ReadText(plain));
    EXPECT_EQ(doc["meta"]["sessions"].AsInt(), INT_MAX) << err;
}

}  // namespace
