/*
 * Pins down how the configuration store reads JSON and hands out typed settings. Parsing flattens
 * nested objects into dotted keys, and a read converts the stored value to the type of the default
 * and caches the result for that type. Loading a resource starts from an empty store, while
 * parsing another document adds to what is there. The tests share the one Config instance, so the
 * fixture resets it around each of them. The last test runs the shipped configuration through the
 * same calls to check that its values are usable.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "data/Config.h"
#include "data/JSONUtils.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/desktop/DesktopFileSystem.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using tessel::Config;
using tessel::JSONNode;

namespace {

class ConfigTest : public ::testing::Test {
protected:
    // The instance lives as long as the process, so values and cached conversions from any earlier
    // test have to go first.
    void SetUp() override { config.Reset(); }
    void TearDown() override {
        config.Reset();
        // The loading tests give Resources the address of a file system that is local to the test
        // body, so the root must not stay set for the next test.
        engine::Resources::SetRoot(nullptr, "");
    }
    Config& config = *Config::instance;
};

// Both spellings end up as one entry, so a document may mix them freely and readers need only the
// dotted form.
TEST_F(ConfigTest, NestedAndDottedKeysFlattenToTheSameKey) {
    ASSERT_TRUE(config.ParseConfig(R"({"ads": {"banners": {"minimumLevel": 3}}})"));
    EXPECT_EQ(config.GetValue("ads.banners.minimumLevel", 0), 3);
    config.Reset();
    ASSERT_TRUE(config.ParseConfig(R"({"ads.banners.minimumLevel": 3})"));
    EXPECT_EQ(config.GetValue("ads.banners.minimumLevel", 0), 3);
    EXPECT_EQ(config.Count(), 1u);
}

// Within one document the last leaf wins, here 2 over 1. A second document also replaces the
// stored value, but not a conversion already cached: the integer read stays 2, while the first
// float read converts afresh and gives 5. Code that parses over settings already read has to call
// Reset to see the new values everywhere.
TEST_F(ConfigTest, ALaterLeafWithTheSameKeyReplacesTheEarlier) {
    ASSERT_TRUE(config.ParseConfig(R"({"a.b": 1, "a": {"b": 2}})"));
    EXPECT_EQ(config.GetValue("a.b", 0), 2);
    ASSERT_TRUE(config.ParseConfig(R"({"a": {"b": 5}})")) << "another document adds to the store";
    EXPECT_EQ(config.GetValue("a.b", 0), 2) << "already converted as an integer";
    EXPECT_EQ(config.GetValue("a.b", 0.0f), 5.0f);
}

// The marks work at any depth and drop the whole subtree. Only game.levelsPerGacha and game.hint#
// survive, which makes the count 2. A null counts as absent, so the caller's default 42 comes
// back.
TEST_F(ConfigTest, CommentKeysAndNullsAreSkippedWithEverythingBelow) {
    ASSERT_TRUE(config.ParseConfig(R"({
        "#": "top comment",
        "#section": {"value": 1},
        "//old": {"value": 2},
        "": 3,
        "game": {
            "# note": "inner comment",
            "//disabled": {"levelsPerGacha": 99},
            "levelsPerGacha": 5,
            "hint#": 6,
            "missing": null
        }
    })"));
    EXPECT_EQ(config.GetValue("game.levelsPerGacha", 0), 5);
    EXPECT_EQ(config.GetValue("game.hint#", 0), 6) << "only a leading # marks a comment";
    EXPECT_EQ(config.GetValue("game.missing", 42), 42);
    EXPECT_FALSE(config.HasKey("game.missing"));
    EXPECT_FALSE(config.HasKey("#section.value"));
    EXPECT_FALSE(config.HasKey("//old.value"));
    EXPECT_FALSE(config.HasKey("game.//disabled.levelsPerGacha"));
    EXPECT_EQ(config.Count(), 2u);
}

// An array is stored whole under its own key. Objects inside it are not flattened, so their fields
// cannot be reached with a dotted key.
TEST_F(ConfigTest, ArraysAreLeavesAndKeysAreCaseSensitive) {
    ASSERT_TRUE(config.ParseConfig(R"({"list": [{"inner": 1}], "Mixed": {"Case": 1}})"));
    EXPECT_TRUE(config.HasKey("list"));
    EXPECT_FALSE(config.HasKey("list.inner"));
    EXPECT_EQ(config.GetValue("Mixed.Case", 0), 1);
    EXPECT_EQ(config.GetValue("mixed.case", 0), 0);
}

// The default is for values that cannot be converted, not for ones that convert to something
// unexpected. A vector or colour with the wrong number of parts is such a case: it gives the zero
// value, not the default.
TEST_F(ConfigTest, PresentValuesConvertWithoutFallingBackToTheDefault) {
    ASSERT_TRUE(config.ParseConfig(R"({
        "seven": "7", "many": "many", "fraction": 2.9, "flag": "false", "yes": "yes", "zero": 0,
        "pair": "1.5,-2", "triple": "1,2,3", "colour": "1,0.5,0,1", "name": "basic-world-01",
        "number": 3, "onOff": true, "volume": "nan"
    })"));
    EXPECT_EQ(config.GetValue("seven", 5), 7);
    EXPECT_EQ(config.GetValue("many", 5), 5) << "text that is no number: the default";
    // The fraction is cut off, not rounded: 2.9 gives 2.
    EXPECT_EQ(config.GetValue("fraction", 5), 2);
    EXPECT_EQ(config.GetValue("seven", 1.0f), 7.0f);
    EXPECT_FALSE(config.GetValue("flag", true));
    EXPECT_FALSE(config.GetValue("yes", false)) << "only true and false are switches";
    // The number 0 reads as true although the word yes reads as false, so switches in a document
    // should be written as true or false.
    EXPECT_TRUE(config.GetValue("zero", false)) << "the text 0 is not empty";
    EXPECT_TRUE(config.GetValue("onOff", false));
    EXPECT_EQ(config.GetValue<std::string>("name", ""), "basic-world-01");
    EXPECT_EQ(config.GetValue("number", "none"), "3");
    EXPECT_EQ(config.GetValue("onOff", "none"), "true");
    EXPECT_EQ(config.GetValue("pair", Vector2(9, 9)), Vector2(1.5f, -2.0f));
    EXPECT_EQ(config.GetValue("triple", Vector2(9, 9)), Vector2(0, 0))
        << "three parts: the zero vector";
    EXPECT_EQ(config.GetValue("triple", Vector3(9, 9, 9)), Vector3(1, 2, 3));
    EXPECT_EQ(config.GetValue("colour", Color::White()), (Color{1, 0.5f, 0, 1}));
    // Two parts where a colour needs four give the clear colour, not the white default.
    EXPECT_EQ(config.GetValue("pair", Color::White()), Color::Clear());
    EXPECT_EQ(config.GetValue("volume", 0.5f), 0.5f) << "not a number: the default, never NaN";
}

// A setting of the wrong kind takes its default and is told once, by name, however often the
// game reads it.
TEST_F(ConfigTest, ValuesOfTheWrongKindAreWarnedOnceNamingTheKey) {
    // Twelve reads of three bad keys leave three warnings. ads.on is read both as a switch and as
    // text and still warns once, so the limit is per key, not per type. The objects ads.name and
    // ads.rate are never read and cause no warning by being parsed.
    engine::LogCapture log;
    ASSERT_TRUE(config.ParseConfig(R"({"profile": {"initialHints": "lots"}, "ads": {"on": [1],
        "name": {"#": "comment"}, "rate": {"x": 1}}, "volume": "loud"})"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(config.GetValue("profile.initialHints", 5), 5);
        EXPECT_TRUE(config.GetValue("ads.on", true));
        EXPECT_EQ(config.GetValue("volume", 0.25f), 0.25f);
        EXPECT_EQ(config.GetValue<std::string>("ads.on", "x"), "x");
    }
    size_t hints = 0;
    for (const auto& e : log.Entries())
        hints += e.message.find("'profile.initialHints' is \"lots\"") != std::string::npos;
    EXPECT_EQ(hints, 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "'ads.on'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "'volume'"));
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING), 3u) << "one per key";
}

// Only the seven setting types compile; asking for another is a mistake at the call site.
static_assert(Config::IS_SUPPORTED<int> && Config::IS_SUPPORTED<std::string> &&
              Config::IS_SUPPORTED<float> && Config::IS_SUPPORTED<bool> &&
              Config::IS_SUPPORTED<Vector2> && Config::IS_SUPPORTED<Vector3> &&
              Config::IS_SUPPORTED<Color>);
// A text literal still works as a default, as in the reads of "number" and "onOff" above, although
// const char* is not itself a setting type.
static_assert(!Config::IS_SUPPORTED<double> && !Config::IS_SUPPORTED<int64_t> &&
              !Config::IS_SUPPORTED<const char*> && !Config::IS_SUPPORTED<engine::Vector2Int>);

// The cache is kept by key and type together. 3.5 read as an integer is cached as 3, yet the float
// read still gives 3.5 because it starts from the stored value and not from the cached integer.
TEST_F(ConfigTest, ConvertedValuesAreCachedPerType) {
    ASSERT_TRUE(config.ParseConfig(R"({"profile": {"initialHints": 3.5}})"));
    EXPECT_EQ(config.GetValue("profile.initialHints", 5), 3);
    EXPECT_EQ(config.GetValue("profile.initialHints", 9), 3);
    EXPECT_EQ(config.GetValue("profile.initialHints", 9.0f), 3.5f) << "a float converts on its own";
    EXPECT_EQ(config.GetValue("profile.initialHints", 1.0f), 3.5f);
}

// A default is never stored, so the 1 handed out by the first call does not leak into the second.
TEST_F(ConfigTest, AbsentKeysGiveEachCallItsOwnDefault) {
    ASSERT_TRUE(config.ParseConfig("{}"));
    EXPECT_EQ(config.GetValue("absent", 1), 1);
    EXPECT_EQ(config.GetValue("absent", 2), 2);
    EXPECT_EQ(config.GetValue<std::string>("absent", "x"), "x");
}

// One unreadable part spoils the whole value: "1,abc" gives the caller's default, not a vector
// with a 1 in it. The failure is not remembered, so the next call gets its own default.
TEST_F(ConfigTest, ConversionErrorsGiveTheDefaultAndAreRetried) {
    ASSERT_TRUE(config.ParseConfig(R"({"pos": "1,abc", "tint": "1,1,x,1"})"));
    EXPECT_EQ(config.GetValue("pos", Vector2(7, 7)), Vector2(7, 7));
    EXPECT_EQ(config.GetValue("pos", Vector2(8, 8)), Vector2(8, 8)) << "nothing was cached";
    EXPECT_EQ(config.GetValue("tint", Color::Black()), Color::Black());
    EXPECT_EQ(config.GetValue("pos", 4), 4) << "text that is no number: the default";
}

// Elements have no default of their own, so text that is no number becomes 0 and the array keeps
// its length. A vector element that fails to convert, such as "3,y", makes the whole array come
// back as nullopt, the same answer as for a missing key or a value that is no array.
TEST_F(ConfigTest, ArraysConvertElementByElement) {
    ASSERT_TRUE(config.ParseConfig(R"({
        "levels": [1, "2", 3.7, "x"], "names": ["a", 1, true], "points": ["1,2", "3,4"],
        "broken": ["1,2", "3,y"], "single": 5
    })"));
    EXPECT_EQ(config.GetArray<int>("levels"), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(config.GetArray<std::string>("names"), (std::vector<std::string>{"a", "1", "true"}));
    EXPECT_EQ(config.GetArray<Vector2>("points"), (std::vector<Vector2>{{1, 2}, {3, 4}}));
    EXPECT_EQ(config.GetArray<Vector2>("broken"), std::nullopt);
    EXPECT_EQ(config.GetArray<int>("single"), std::nullopt) << "not an array";
    EXPECT_EQ(config.GetArray<int>("missing"), std::nullopt);
    EXPECT_EQ(config.GetArray<float>("levels"), (std::vector<float>{1, 2, 3.7f, 0}));
}

TEST_F(ConfigTest, ParseConfigRejectsEmptyNullAndBrokenInput) {
    engine::LogCapture log;
    EXPECT_FALSE(config.ParseConfig(""));
    // The cast picks the text overload; a bare nullptr could be ambiguous between the overloads.
    EXPECT_FALSE(config.ParseConfig(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(config.ParseConfig("{\"a\": "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "could not be read"));
    EXPECT_FALSE(config.ParseConfig(JSONNode()));
    EXPECT_FALSE(config.ParseConfig(JSONNode::Parse("null")));
    // Refused input leaves nothing behind, not even the key that was read before the text broke
    // off.
    EXPECT_EQ(config.Count(), 0u);
}

// Unlike parsing a second document, a reset drops the cached conversions together with the values.
TEST_F(ConfigTest, ResetForgetsValuesAndCaches) {
    ASSERT_TRUE(config.ParseConfig(R"({"a": 1})"));
    EXPECT_EQ(config.GetValue("a", 0), 1);
    config.Reset();
    EXPECT_EQ(config.GetValue("a", 0), 0);
    ASSERT_TRUE(config.ParseConfig(R"({"a": 2})"));
    EXPECT_EQ(config.GetValue("a", 0), 2) << "the old cached 1 is gone";
}

// Load clears the store before it knows whether the new file can be read. After a failure the
// earlier settings are therefore gone too: initialHints falls from the loaded 7 back to the
// caller's 5.
TEST_F(ConfigTest, LoadReadsAResourceAndStartsAfresh) {
    platform::DesktopFileSystem files;
    engine::Resources::SetRoot(&files, TESSEL_TEST_DATA_DIR "/json-resources");
    ASSERT_TRUE(config.ParseConfig(R"({"stale": 1})"));
    ASSERT_TRUE(config.Load("JSON/Settings.json"));
    EXPECT_FALSE(config.HasKey("stale"));
    EXPECT_EQ(config.GetValue("ads.banners.minimumLevel", 0), 3);
    EXPECT_FALSE(config.HasKey("ads.// disabled.minimumLevel"));
    EXPECT_EQ(config.GetValue("profile.initialHints", 5), 7);
    EXPECT_EQ(config.GetValue("settings.musicVolumeModifier", 0.0f), 0.5f);

    // Capturing starts only here, so the warning found below must come from the failed loads and
    // not from the good one.
    engine::LogCapture log;
    EXPECT_FALSE(config.Load("JSON/Broken.json"));
    EXPECT_EQ(config.Count(), 0u) << "a malformed file leaves the store empty";
    EXPECT_EQ(config.GetValue("profile.initialHints", 5), 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "JSON/Broken.json"));
    EXPECT_FALSE(config.Load("JSON/Missing.json"));
    EXPECT_EQ(config.Count(), 0u);
}

// The configuration the game ships with: every key the game reads, at values it can run on.
TEST_F(ConfigTest, ShippedConfigurationHasEveryKey) {
    // The numeric defaults below lie outside the accepted range on purpose. A key missing from the
    // file gives -1 or 0 and fails its check, where a sensible default would hide the gap.
    platform::DesktopFileSystem files;
    engine::Resources::SetRoot(&files, TESSEL_RESOURCES_DIR);
    ASSERT_TRUE(config.Load("JSON/Config.json"));
    const std::string world = config.GetValue<std::string>("profile.initialWorldID", "");
    EXPECT_EQ(world, "basic-world-01");
    EXPECT_GE(config.GetValue("profile.initialHints", -1), 0);
    EXPECT_GE(config.GetValue("game.levelsPerGacha", 0), 1);
    EXPECT_GT(config.GetValue("game.hintButton.idleDuration", 0.0f), 0.0f);
    EXPECT_GT(config.GetValue("game.hintButton.animationDuration", 0.0f), 0.0f);
    EXPECT_GE(config.GetValue("ads.banners.minimumLevel", -1), 0);
    EXPECT_GE(config.GetValue("ads.interstitials.minimumLevel", -1), 0);
    EXPECT_GT(config.GetValue("ads.interstitials.minimumInterval", 0.0f), 0.0f);
    for (const char* key : {"settings.musicVolumeModifier", "settings.sfxVolumeModifier"}) {
        const float v = config.GetValue(key, 0.0f);
        EXPECT_GT(v, 0.0f) << key;
        EXPECT_LE(v, 1.0f) << key;
    }
    EXPECT_GE(config.GetValue("notifications.delay", -1), 1);
    const int minHour = config.GetValue("notifications.minHour", -1);
    const int maxHour = config.GetValue("notifications.maxHour", -1);
    EXPECT_GE(minHour, 0);
    // The hours have to form a real span within one day; equal hours would leave it empty.
    EXPECT_LT(minHour, maxHour);
    EXPECT_LE(maxHour, 24);
    // The documents and the game's own page ship with the game.
    for (const char* key :
         {"general.termsAndConditionsURL", "general.privacyPolicyURL", "rateUs.playStoreUrl"}) {
        // The values are paths relative to the resource folder, not web addresses, even though the
        // keys end in URL or Url.
        const std::string document = config.GetValue<std::string>(key, "");
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::string(TESSEL_RESOURCES_DIR) + "/" + document))
            << key << " = " << document;
    }
}

}  // namespace
