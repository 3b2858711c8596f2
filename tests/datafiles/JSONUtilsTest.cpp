/*
 * Checks the conversions between engine values and JSON, and the loading of JSON resources.
 * Encoders turn dates, vectors, rectangles, colours and rotations into short strings and
 * timestamps into numbers; decoders take a node and usually a fallback. Absent or empty input
 * gives the fallback, while malformed dates and unreadable vector parts throw DecodeError. The
 * resource tests share a fixture that points the global resource root at the test data and clears
 * it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/JSONUtils.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/desktop/DesktopFileSystem.h"

using engine::DateTime;
using engine::Json;
using tessel::DecodeError;
using tessel::JSONNode;
using tessel::JSONUtils;

namespace {

// Wraps the text as a string node directly, without parsing, so the cases need no JSON quotes or
// escapes.
JSONNode Text(const char* text) {
    return JSONNode(Json(text));
}

TEST(JSONUtilsDate, WritesFourteenDigitsAndReadsThemBack) {
    const DateTime date = *DateTime::FromCivil(2024, 1, 31, 23, 59, 59, DateTime::Kind::UTC);
    const Json encoded = JSONUtils::EncodeDate(date);
    EXPECT_EQ(encoded, Json("20240131235959"));
    const DateTime decoded = JSONUtils::DecodeDate(encoded, DateTime::MinValue());
    // The decoded date equals the original although their kinds differ, so equality of dates does
    // not look at the kind.
    EXPECT_EQ(decoded, date);
    EXPECT_EQ(decoded.GetKind(), DateTime::Kind::UNSPECIFIED) << "no time-zone conversion, no kind";

    // Both ends of the range must survive: tick 0 is the first second of year 1, and the last tick
    // falls in the final second of 9999, whose fraction is dropped.
    EXPECT_EQ(JSONUtils::EncodeDate(DateTime::MinValue()), Json("00010101000000"));
    EXPECT_EQ(JSONUtils::DecodeDate(Text("00010101000000"), date).Ticks(), 0);
    EXPECT_EQ(JSONUtils::EncodeDate(DateTime(DateTime::MAX_TICKS)), Json("99991231235959"));
    EXPECT_EQ(JSONUtils::DecodeDate(JSONNode(Json(20240131235959LL)), DateTime()), date)
        << "a number's text";
}

TEST(JSONUtilsDate, AbsentOrEmptyGivesTheDefaultAndMalformedThrows) {
    const DateTime fallback = *DateTime::FromCivil(2000, 6, 15);
    EXPECT_EQ(JSONUtils::DecodeDate(JSONNode(), fallback), fallback);
    EXPECT_EQ(JSONUtils::DecodeDate(JSONNode(Json(nullptr)), fallback), fallback);
    EXPECT_EQ(JSONUtils::DecodeDate(Text(""), fallback), fallback);
    // These cover separators, 13 and 15 digits, month 13, 30 February, hour 24, minute 60, year 0,
    // a letter, a leading space and a sign. The letter and sign cases are still fourteen
    // characters long, so a check of the length alone would let them through.
    const char* malformed[] = {"2024-01-31",      "2024013123595",  "202401312359590",
                               "20241331000000",  "20240230000000", "20240131245959",
                               "20240131236059",  "00000101000000", "2024013123595a",
                               " 20240131235959", "+2024013123595"};
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        try {
            JSONUtils::DecodeDate(Text(text), fallback);
            ADD_FAILURE() << "no error";
        } catch (const DecodeError& e) {
            // The message must quote the rejected text, so that the bad value can be found in its
            // file.
            EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
        }
    }
    // 2024 is a leap year, so 29 February is accepted where 30 February was refused.
    EXPECT_EQ(JSONUtils::DecodeDate(Text("20240229120000"), fallback),
              *DateTime::FromCivil(2024, 2, 29, 12));
}

TEST(JSONUtilsTimestamp, SecondsSinceTheEpochInUniversalTime) {
    EXPECT_EQ(JSONUtils::EPOCH, *DateTime::FromCivil(1970, 1, 1));
    EXPECT_EQ(JSONUtils::EPOCH.GetKind(), DateTime::Kind::UTC);
    const DateTime day = *DateTime::FromCivil(1970, 1, 2, 0, 0, 0, DateTime::Kind::UTC);
    // One day after the epoch is 24 * 60 * 60 = 86400 seconds. Fractions of a second are kept,
    // unlike in the fourteen-digit dates.
    EXPECT_EQ(JSONUtils::EncodeTimestamp(day), Json(86400.0));
    const DateTime withFraction = *day.AddSeconds(1.5);
    EXPECT_EQ(JSONUtils::EncodeTimestamp(withFraction).get<double>(), 86401.5);
    EXPECT_EQ(JSONUtils::DecodeTimestamp(JSONUtils::EncodeTimestamp(withFraction), DateTime()),
              withFraction);

    const DateTime fallback = *DateTime::FromCivil(2001, 1, 1);
    // Zero is a real timestamp, the epoch itself, and must not be mistaken for a missing value.
    const DateTime zero = JSONUtils::DecodeTimestamp(JSONNode(Json(0)), fallback);
    EXPECT_EQ(zero, JSONUtils::EPOCH);
    EXPECT_EQ(zero.GetKind(), DateTime::Kind::UTC);
    // Seconds that lead outside the range of dates give the fallback and do not throw. Year 1
    // starts about 6.2e10 seconds before the epoch, so -1e12 lies well before it.
    EXPECT_EQ(JSONUtils::DecodeTimestamp(JSONNode(Json(1e300)), fallback), fallback);
    EXPECT_EQ(JSONUtils::DecodeTimestamp(JSONNode(Json(-1e12)), fallback), fallback);
    EXPECT_EQ(JSONUtils::DecodeTimestamp(JSONNode(), fallback), fallback);
    EXPECT_EQ(JSONUtils::DecodeTimestamp(Text(""), fallback), fallback);
    EXPECT_EQ(JSONUtils::DecodeTimestamp(Text("86400"), fallback), day);
}

TEST(JSONUtilsVector, EncodesRoundedCultureIndependentText) {
    // Components are rounded to four decimals and trailing zeros are dropped, so 0.123456 becomes
    // 0.1235 and 2.0 becomes 2.
    EXPECT_EQ(JSONUtils::EncodeVector2({0.123456f, 2.0f}), Json("0.1235,2"));
    EXPECT_EQ(JSONUtils::EncodeVector2({1.5f, -2.0f}), Json("1.5,-2"));
    // A small negative that rounds to zero is written without its minus sign.
    EXPECT_EQ(JSONUtils::EncodeVector2({-0.00001f, 100000.0f}), Json("0,100000"));
    EXPECT_EQ(JSONUtils::EncodeVector2Int({3, 0}), Json("3,0"));
    EXPECT_EQ(JSONUtils::EncodeVector2Int({-7, 2147483647}), Json("-7,2147483647"));
    EXPECT_EQ(JSONUtils::EncodeVector3({0.1f, 0.2f, 0.3f}), Json("0.1,0.2,0.3"));
    EXPECT_EQ(JSONUtils::EncodeVector3Int({1, -2, 3}), Json("1,-2,3"));
    EXPECT_EQ(JSONUtils::EncodeRect({10.0f, 20.5f, 300.0f, 0.00004f}), Json("10,20.5,300,0"));
    EXPECT_EQ(JSONUtils::EncodeColor({1.0f, 0.5f, 0.25f, 0.333333f}), Json("1,0.5,0.25,0.3333"));
    // The nearest float to 123456.78 is 123456.78125, halfway between two four-decimal values, and
    // it goes down to .7812. In units of 0.0001 the other component is about -1.5 and goes to -2,
    // so both results fit ties going to the even digit.
    EXPECT_EQ(JSONUtils::EncodeVector2({-0.00015f, 123456.78f}), Json("-0.0002,123456.7812"));
    // Very large values switch to exponent form with a capital E and an explicit plus.
    EXPECT_EQ(JSONUtils::EncodeVector2({3e20f, -1e-20f}), Json("3E+20,0"));
}

// The number of comma-separated parts is what selects the fallback: "3" and "3,4,5" are not two
// parts and give it without an error. Spaces around a part and a leading plus are accepted.
TEST(JSONUtilsVector, DecodesByPartCount) {
    const engine::Vector2Int fallback{-1, -1};
    const struct {
        const char* text;
        engine::Vector2Int expected;
    } cases[] = {
        {"3,4", {3, 4}},     {" 3 , -4 ", {3, -4}}, {"+3,4", {3, 4}},
        {"3,4,5", fallback}, {"3", fallback},       {"", fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JSONUtils::DecodeVector2Int(Text(c.text), fallback), c.expected);
    }
    EXPECT_EQ(JSONUtils::DecodeVector2Int(JSONNode(), fallback), fallback);
    EXPECT_EQ(JSONUtils::DecodeVector2Int(JSONNode(Json(nullptr)), fallback), fallback);
    // The number is read through its text "5", which has one part where two are needed.
    EXPECT_EQ(JSONUtils::DecodeVector2Int(JSONNode(Json(5)), fallback), fallback) << "one part";
    EXPECT_EQ(JSONUtils::DecodeVector2(Text("3,4,5"), {0, 0}), engine::Vector2(0, 0));
    EXPECT_EQ(JSONUtils::DecodeVector2(Text("1.5,-2"), {}), engine::Vector2(1.5f, -2.0f));
    EXPECT_EQ(JSONUtils::DecodeVector2(Text("-0,0"), {}), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(JSONUtils::DecodeVector2(Text(" .5 , 1e2 "), {}), engine::Vector2(0.5f, 100.0f));
    EXPECT_EQ(JSONUtils::DecodeVector3(Text("1,2,3"), {}), engine::Vector3(1, 2, 3));
    EXPECT_EQ(JSONUtils::DecodeVector3(Text("1,2"), {9, 9, 9}), engine::Vector3(9, 9, 9));
    EXPECT_EQ(JSONUtils::DecodeVector3Int(Text("1,-2,3"), {}), (engine::Vector3Int{1, -2, 3}));
    EXPECT_EQ(JSONUtils::DecodeRect(Text("1,2,3,4"), {}), (engine::Rect{1, 2, 3, 4}));
    EXPECT_EQ(JSONUtils::DecodeColor(Text("1,0.5,0,1"), {}), (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(JSONUtils::DecodeColor(Text("1,0.5,0"), engine::Color::Clear()),
              engine::Color::Clear());
}

TEST(JSONUtilsVector, UnreadablePartsThrow) {
    // Each text has the two parts a vector needs, so the count passes and the unreadable part has
    // to throw. An empty part counts as unreadable, and so do nan, inf, hexadecimal and 1e50,
    // which is beyond the range of a float.
    const char* floats[] = {"a,4",   "3,",     ",4",      "1e50,0", "nan,0",
                            "inf,1", "0x10,1", "1.5.2,0", "3 4,5",  "--1,0"};
    for (const char* text : floats) {
        SCOPED_TRACE(text);
        EXPECT_THROW(JSONUtils::DecodeVector2(Text(text), {}), DecodeError);
    }
    // Whole-number parts are stricter than float parts: 1e2 is refused here though DecodeVector2
    // takes it. 2147483648 is one more than an int can hold.
    const char* ints[] = {"3.5,4", "a,4", "2147483648,0", "1e2,0", "3,"};
    for (const char* text : ints) {
        SCOPED_TRACE(text);
        EXPECT_THROW(JSONUtils::DecodeVector2Int(Text(text), {}), DecodeError);
    }
    EXPECT_THROW(JSONUtils::DecodeColor(Text("1,1,x,1"), {}), DecodeError);
    EXPECT_THROW(JSONUtils::DecodeRect(Text("1,,2,3"), {}), DecodeError);
    EXPECT_THROW(JSONUtils::DecodeVector3Int(Text("1,2,three"), {}), DecodeError);
}

TEST(JSONUtilsVector, EncodedValuesReadBack) {
    // The values have at most four decimals, so the rounding on encoding loses nothing and exact
    // equality can be expected.
    const engine::Vector2 v{-12.3456f, 789.5f};
    EXPECT_EQ(JSONUtils::DecodeVector2(JSONUtils::EncodeVector2(v), {}), v);
    const engine::Rect r{1.25f, -2.5f, 1080.0f, 1920.0f};
    EXPECT_EQ(JSONUtils::DecodeRect(JSONUtils::EncodeRect(r), {}), r);
    const engine::Vector3Int i{-5, 0, 123456};
    EXPECT_EQ(JSONUtils::DecodeVector3Int(JSONUtils::EncodeVector3Int(i), {}), i);
}

TEST(JSONUtilsQuaternion, TravelsAsEulerAngles) {
    const engine::Quaternion turn = engine::Quaternion::Euler({0, 0, 90});
    EXPECT_EQ(JSONUtils::EncodeQuaternion(turn), Json("0,0,90"));
    const engine::Quaternion back = JSONUtils::DecodeQuaternion(Text("0,0,90"));
    // Going through angles involves trigonometry, so the parts are compared with a tolerance. A
    // turn about the z axis leaves x and y at zero, so only z and w carry it.
    EXPECT_NEAR(back.z, turn.z, 1e-6f);
    EXPECT_NEAR(back.w, turn.w, 1e-6f);
    // Without a fallback argument, an absent node or a wrong number of parts gives the identity
    // rotation; an unreadable part still throws.
    EXPECT_EQ(JSONUtils::DecodeQuaternion(JSONNode()), engine::Quaternion::Identity());
    EXPECT_EQ(JSONUtils::DecodeQuaternion(Text("0,90")), engine::Quaternion::Identity());
    EXPECT_THROW(JSONUtils::DecodeQuaternion(Text("0,x,90")), DecodeError);
}

TEST(JSONUtilsGetJSON, NodeKindFollowsTheValue) {
    EXPECT_TRUE(JSONUtils::GetJSON(nullptr).is_null());
    EXPECT_EQ(JSONUtils::GetJSON(true), Json(true));
    EXPECT_EQ(JSONUtils::GetJSON(5), Json(5));
    EXPECT_EQ(JSONUtils::GetJSON(2.5), Json(2.5));
    // Widening 0.1f directly would give about 0.10000000149, which is not equal to 0.1.
    EXPECT_EQ(JSONUtils::GetJSON(0.1f), Json(0.1)) << "floats keep their short form";
    // 2^40 is 1099511627776, which a double holds exactly; integers beyond 2^53 may lose digits in
    // this conversion.
    const Json big = JSONUtils::GetJSON(int64_t{1} << 40);
    EXPECT_TRUE(big.is_number_float()) << "64-bit integers become doubles";
    EXPECT_EQ(big.get<double>(), 1099511627776.0);
    EXPECT_EQ(JSONUtils::GetJSON(std::vector<int>{3, 1, 2}), Json::array({3, 1, 2}));
    EXPECT_EQ(JSONUtils::GetJSON(std::vector<bool>{true, false}), Json::array({true, false}));
    EXPECT_EQ(JSONUtils::GetJSON(std::vector<float>{0.5f}), Json::array({0.5}));
    EXPECT_EQ(JSONUtils::GetJSON(std::vector<std::string>{"a", "b"}), Json::array({"a", "b"}));
    EXPECT_EQ(JSONUtils::GetJSON(std::string("text")), Json("text"));
    // Unlike int, an unsigned value is not stored as a number: 7u becomes the string "7".
    EXPECT_EQ(JSONUtils::GetJSON(7u), Json("7")) << "anything else becomes its text";
    EXPECT_EQ(JSONUtils::GetJSON(*DateTime::FromCivil(2024, 5, 6, 7, 8, 9)),
              Json("2024-05-06 07:08:09"));
}

// Gives each resource test a root in the test data folder. The root is global state, so these
// tests must not run at the same time within one process.
class JSONUtilsResource : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(&m_files, TESSEL_TEST_DATA_DIR "/json-resources");
    }
    // Clears the root while m_files still exists, because the root was given a pointer to it.
    void TearDown() override { engine::Resources::SetRoot(nullptr, ""); }
    platform::DesktopFileSystem m_files;
};

TEST_F(JSONUtilsResource, LoadsByPathWithoutTheExtension) {
    const JSONNode sample = JSONUtils::LoadResource("JSON/Sample.json");
    ASSERT_FALSE(sample == nullptr);
    EXPECT_EQ(sample["name"].Value(), "sample");
    EXPECT_EQ(sample["count"].AsInt(), 12);
    // The same JSON is found under a .txt name, so the extension in the path does not take part in
    // choosing the file.
    EXPECT_EQ(JSONUtils::LoadResource("JSON/Sample.txt")["name"].Value(), "sample")
        << "the extension only marks the type";
    EXPECT_EQ(JSONUtils::LoadResource("JSON/Levels/Basic/Levels.json")["worlds"][1].Value(),
              "basic-world-02");
}

TEST_F(JSONUtilsResource, FullPathsIntoTheResourcesBecomeResourcePaths) {
    EXPECT_FALSE(JSONUtils::LoadResource(TESSEL_TEST_DATA_DIR "/json-resources/JSON/Sample.json") ==
                 nullptr);
    // The folder before Resources does not matter here: the part after it, JSON/Sample.json, is
    // looked up under the current root.
    EXPECT_FALSE(JSONUtils::LoadResource("/anywhere/Game/Resources/JSON/Sample.json") == nullptr);
}

TEST_F(JSONUtilsResource, MissingResourcesAreNullAndBrokenOnesThrow) {
    // A missing resource gives a null node, which can be indexed further without a check, so
    // callers can tell it from a broken file, which throws.
    const JSONNode missing = JSONUtils::LoadResource("JSON/Missing.json");
    EXPECT_TRUE(missing == nullptr);
    EXPECT_TRUE(missing["anything"] == nullptr);
    // Followed literally, this path leaves the root and comes back to a file that exists, so the
    // null result shows that the path was refused, not that the file was missing.
    EXPECT_TRUE(JSONUtils::LoadResource("../json-resources/JSON/Sample.json") == nullptr)
        << "stays inside the root";
    try {
        JSONUtils::LoadResource("JSON/Broken.json");
        FAIL() << "no error";
    } catch (const tessel::JSONParseError& e) {
        // The error must name the resource, since the parser's position alone does not tell which
        // file is broken.
        EXPECT_NE(std::string(e.what()).find("JSON/Broken.json"), std::string::npos) << e.what();
    }
}

TEST_F(JSONUtilsResource, APathWithoutExtensionIsLoadedWithAWarning) {
    // The capture has to exist before the load to see its warning. The load still succeeds, so a
    // missing extension is reported but not fatal.
    engine::LogCapture log;
    EXPECT_FALSE(JSONUtils::LoadResource("JSON/Sample") == nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "no extension"));
}

}  // namespace
