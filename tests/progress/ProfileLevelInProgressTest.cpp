/*
 * Checks that the arrangement of an unfinished level goes through the profile document and back
 * unchanged, and that a broken section for it is dropped while the player's counts still load. The
 * tests work in memory: they call WriteDocument and ReadDocument with plain text and save no file
 * themselves. They share the single Profile::instance, so the fixture resets it before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "ProfileTestSupport.h"
#include "data/Config.h"
#include "data/JSONNode.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "platform/headless/Headless.h"
#include "progress/Profile.h"
#include "progress/ProfileLevelInProgress.h"

namespace {

using tessel::JSONNode;
using tessel::Move;
using tessel::Profile;
using Kept = tessel::ProfileLevelInProgress;

class ProfileLevelInProgressTest : public ::testing::Test {
protected:
    // The members below are ready before this body runs, in the order they are declared: folder,
    // platform, configuration, profile.
    ProfileLevelInProgressTest() {
        Profile::SetPlainOnly(false);
        profile.Reset();
    }
    // This body runs before the members are destroyed, so the profile is still reset with the
    // headless platform in place.
    ~ProfileLevelInProgressTest() override {
        profile.Reset();
        tessel::Config::instance->Reset();
    }

    profiletest::TempFolder folder{"level-in-progress"};
    // Takes its path from folder, which therefore has to be declared first.
    platform::Headless headless{{TESSEL_RESOURCES_DIR, folder.str()}};
    // The profile is first made after the configuration, as at start-up.
    bool configLoaded = tessel::Config::instance->Load("JSON/Config.json");
    Profile& profile = *Profile::instance;
};

TEST_F(ProfileLevelInProgressTest, TheArrangementGoesRoundTheFileAndNothingIsWrittenWithoutOne) {
    EXPECT_FALSE(profile.ToDocument().contains("levelInProgress"))
        << "a profile without a level in progress reads as before";

    const Kept::Place place{tessel::Mode::ROTATION, "rotation-world-01", 9,
                            "02002f4da8435222241100"};
    const std::vector<Move> moves = {{2, {3, 1}, 4}, {0, {0, 2}, 0}};
    profile.levelInProgress().Keep(place, moves);
    const std::string text = profile.WriteDocument(false);
    EXPECT_NE(text.find(R"("mode": "rotation")"), std::string::npos) << text;

    // Empties the memory, so the equal values below can have come only from the text.
    profile.Reset();
    profile.ReadDocument(text, false);
    EXPECT_EQ(profile.levelInProgress().place(), place);
    EXPECT_EQ(profile.levelInProgress().moves(), moves);

    // Keeping a place with no moves counts as keeping nothing: the earlier arrangement goes, and
    // so does its section.
    profile.levelInProgress().Keep(place, {});
    EXPECT_TRUE(profile.levelInProgress().empty());
    EXPECT_FALSE(profile.ToDocument().contains("levelInProgress"));
}

// An older game's profile has no such section; a damaged one costs only the section.
TEST_F(ProfileLevelInProgressTest, ADamagedSectionIsDroppedWithANoteAndTheRestLoads) {
    const std::string good = R"({"mode": "basic", "world": "w", "level": 3, "id": "x", "pieces": [)"
                             R"({"piece": 1, "x": 2, "y": 3, "turns": 0}]})";
    struct Case {
        const char* name;
        // An empty text means the key is left out of the document altogether.
        std::string section;
        bool kept;
    };
    const Case cases[] = {
        {"absent (an older game)", "", false},
        {"whole", good, true},
        {"not an object", "[1, 2]", false},
        {"an unknown mode", R"({"mode": "arcade", "world": "w", "level": 3, "id": "x",
                                "pieces": []})",
         false},
        {"a level below zero", R"({"mode": "basic", "world": "w", "level": -1, "id": "x",
                                   "pieces": []})",
         false},
        {"no pieces list", R"({"mode": "basic", "world": "w", "level": 3, "id": "x"})", false},
        {"a piece cell in text", R"({"mode": "basic", "world": "w", "level": 3, "id": "x",
                                     "pieces": [{"piece": 1, "x": "2", "y": 3, "turns": 0}]})",
         false},
        {"a fraction", R"({"mode": "basic", "world": "w", "level": 3, "id": "x",
                           "pieces": [{"piece": 1.5, "x": 2, "y": 3, "turns": 0}]})",
         false},
        {"a number beyond int", R"({"mode": "basic", "world": "w", "level": 3, "id": "x",
                                    "pieces": [{"piece": 1, "x": 1e300, "y": 3, "turns": 0}]})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile.Reset();
        // The closing brace comes last, so "[1, 2]" gives {"version": 1, "player": {...},
        // "levelInProgress": [1, 2]}.
        std::string document = R"({"version": 1, "player": {"stars": 12, "hints": 3})";
        if (!c.section.empty()) document += R"(, "levelInProgress": )" + c.section;
        document += "}";
        // Made anew for each case, so a warning from the case before cannot count here.
        engine::LogCapture log;
        profile.ReadDocument(document, false);
        EXPECT_EQ(profile.player().stars(), 12);
        EXPECT_EQ(profile.player().hints(), 3);
        EXPECT_EQ(profile.levelInProgress().empty(), !c.kept);
        // A missing section is normal and must stay silent; a present one that is refused must
        // warn.
        const bool damaged = !c.kept && !c.section.empty();
        EXPECT_EQ(log.Contains(engine::LogLevel::WARNING, "level in progress"), damaged);
    }
    profile.Reset();
    profile.ReadDocument(R"({"version": 1, "levelInProgress": )" + good + "}", false);
    // The piece entry 1, x 2, y 3, turns 0 reads back as the move {1, {2, 3}, 0}.
    EXPECT_EQ(profile.levelInProgress().moves(), (std::vector<Move>{{1, {2, 3}, 0}}));
    EXPECT_EQ(profile.levelInProgress().place().world, "w");
}

}  // namespace
