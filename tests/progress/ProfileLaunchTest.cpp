/*
 * Starts the game as a separate process several times on one temporary data folder and judges each
 * run by its exit code, its error output and the files it leaves. Nothing is shared with the game
 * in memory, so a session count that grows from run to run proves that one process saved what the
 * next one loaded. The enciphered file is opened with the OpenSSL helper rather than the game's
 * own reading code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ProfileTestSupport.h"
#include "data/JSONNode.h"

namespace fs = std::filesystem;
using profiletest::DecipherWithOpenSsl;
using profiletest::ReadText;
using profiletest::RunTessel;
using profiletest::WriteText;

namespace {

// Launches of the real game on one data folder, as a player would start it day after day.
class ProfileLaunchTest : public ::testing::Test {
protected:
    int Launch(std::string* err, const std::string& extra = "") {
        return RunTessel("--headless --frames 60 --data-dir " + folder.str() + " " + extra, err);
    }
    // The sessions of profile.dat as the build key deciphers it; -1 when it does not.
    int Sessions() const {
        const auto plain = DecipherWithOpenSsl(ReadText(Dat()));
        if (!plain) return -1;
        return tessel::JSONNode::Parse(*plain)["meta"]["sessions"].AsInt();
    }
    fs::path Dat() const { return folder.path() / "profile.dat"; }

    profiletest::TempFolder folder{"launch"};
};

// The deleted file must count as a first start: the fourth launch writes 1, not 4.
TEST_F(ProfileLaunchTest, EveryLaunchCountsOneSessionAndADeletedProfileStartsAgainAtOne) {
    for (int launch = 1; launch <= 3; ++launch) {
        std::string err;
        ASSERT_EQ(Launch(&err), 0) << err;
        EXPECT_EQ(err.find("profile"), std::string::npos) << err;
        EXPECT_EQ(Sessions(), launch);
    }
    fs::remove(Dat());
    std::string err;
    ASSERT_EQ(Launch(&err), 0) << err;
    EXPECT_EQ(Sessions(), 1);
    EXPECT_FALSE(fs::exists(folder.path() / "profile.dat.tmp"));
}

TEST_F(ProfileLaunchTest, OneChangedBase64CharacterResetsTheProfileAndKeepsTheDamagedCopy) {
    std::string err;
    ASSERT_EQ(Launch(&err), 0) << err;
    ASSERT_EQ(Launch(&err), 0) << err;
    ASSERT_EQ(Sessions(), 2);
    std::string damaged = ReadText(Dat());
    const size_t middle = damaged.size() / 2;
    // An 'A' becomes 'B' and anything else becomes 'A', so the text is sure to differ from the
    // saved one.
    damaged[middle] = damaged[middle] == 'A' ? 'B' : 'A';
    WriteText(Dat(), damaged);

    err.clear();
    ASSERT_EQ(Launch(&err), 0) << err;

    const std::string bad = Dat().string() + ".bad";
    EXPECT_NE(err.find("Could not load profile: "), std::string::npos) << err;
    EXPECT_NE(err.find("kept as " + bad), std::string::npos) << err;
    EXPECT_EQ(ReadText(bad), damaged);
    EXPECT_EQ(Sessions(), 1) << "a new profile, counted once";
}

TEST_F(ProfileLaunchTest, ThePlainProfileSwitchKeepsProfileJsonAndLeavesTheEncipheredOneAlone) {
    std::string err;
    ASSERT_EQ(Launch(&err), 0) << err;
    const std::string before = ReadText(Dat());
    // The plain file keeps a count of its own: two plain launches give 2, although the enciphered
    // profile already stands at 1.
    ASSERT_EQ(Launch(&err, "--plain-profile"), 0) << err;
    ASSERT_EQ(Launch(&err, "--plain-profile"), 0) << err;
    const auto doc = tessel::JSONNode::Parse(ReadText(folder.path() / "profile.json"));
    EXPECT_EQ(doc["meta"]["sessions"].AsInt(), 2);
    EXPECT_EQ(ReadText(Dat()), before);
}

}  // namespace
