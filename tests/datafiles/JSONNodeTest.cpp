/*
 * Pins down how JSON nodes are read, walked, kept alive and written back to text. Reads go through
 * the node's text, so a number and a string holding the same digits convert alike, and a failed
 * conversion or lookup gives an empty value instead of an error. Only parsing is expected to
 * throw. The last test covers writing, where member order and indentation must match exactly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "data/JSONNode.h"
#include "data/JSONUtils.h"
#include "engine/Json.h"

using engine::Json;
using tessel::JSONNode;

namespace {

// Conversions accept surrounding spaces, a sign and an exponent, and cut fractions toward zero, so
// -12.7 becomes -12. The whole text must be a number: "12abc" gives 0, not 12. Lists, objects and
// null have empty text, hence zero and false.
TEST(JSONNode, ReadsFollowTheNodeText) {
    struct Case {
        const char* json;
        const char* value;
        int asInt;
        double asDouble;
        bool asBool;
    };
    const Case cases[] = {
        {"12", "12", 12, 12.0, true},  // any non-empty text other than false is true
        {"\"12\"", "12", 12, 12.0, true},
        {"12.7", "12.7", 12, 12.7, true},
        {"-12.7", "-12.7", -12, -12.7, true},
        {"\"-12.7\"", "-12.7", -12, -12.7, true},
        {"\" 42 \"", " 42 ", 42, 42.0, true},
        {"\"+5\"", "+5", 5, 5.0, true},
        {"\"1e3\"", "1e3", 1000, 1000.0, true},
        {"3.0", "3", 3, 3.0, true},
        {"0.1", "0.1", 0, 0.1, true},
        {"0", "0", 0, 0.0, true},
        {"\"abc\"", "abc", 0, 0.0, true},
        {"\"0x10\"", "0x10", 0, 0.0, true},
        {"\"12abc\"", "12abc", 0, 0.0, true},
        {"\"\"", "", 0, 0.0, false},
        {"true", "true", 0, 0.0, true},
        {"false", "false", 0, 0.0, false},
        {"\"true\"", "true", 0, 0.0, true},
        {"\"false\"", "false", 0, 0.0, false},
        {"\"False\"", "False", 0, 0.0, false},
        {"\" TRUE \"", " TRUE ", 0, 0.0, true},
        {"null", "", 0, 0.0, false},
        {"[1, 2]", "", 0, 0.0, false},
        {"{\"a\": 1}", "", 0, 0.0, false},
        {"1e10", "10000000000", INT_MAX, 1e10, true},  // saturates
        {"-1e10", "-10000000000", INT_MIN, -1e10, true},
        {"\"1e400\"", "1e400", INT_MAX, HUGE_VAL, true},
        {"\"nan\"", "nan", 0, 0.0, true},  // text that is not a number, literally
        {"\" NaN \"", " NaN ", 0, 0.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const JSONNode node = JSONNode::Parse(c.json);
        EXPECT_EQ(node.Value(), c.value);
        EXPECT_EQ(node.AsInt(), c.asInt);
        EXPECT_EQ(node.AsDouble(), c.asDouble);
        // Float reads must match the double narrowed, so 1e400 is infinite here as well.
        EXPECT_EQ(node.AsFloat(), static_cast<float>(c.asDouble));
        EXPECT_EQ(node.AsBool(), c.asBool);
    }
}

TEST(JSONNode, LongIntegersKeepEveryDigit) {
    // This is 2^53 + 1, which a double cannot hold; a conversion by way of double would end in
    // 992.
    EXPECT_EQ(JSONNode::Parse("9007199254740993").AsLong(), 9007199254740993LL);
    EXPECT_EQ(JSONNode::Parse("\"9007199254740993\"").AsLong(), 9007199254740993LL);
    // 2^64 - 1 exceeds the signed range and saturates, while the text of the same node further
    // down keeps its digits.
    EXPECT_EQ(JSONNode::Parse("18446744073709551615").AsLong(), INT64_MAX);
    EXPECT_EQ(JSONNode::Parse("-2.9").AsLong(), -2);
    EXPECT_EQ(JSONNode::Parse("18446744073709551615").Value(), "18446744073709551615");
}

TEST(JSONNode, AbsentNodesReadEmptyAndCompareEqualToNull) {
    const JSONNode doc = JSONNode::Parse(R"({"present": 1, "nothing": null, "list": [10, 20]})");
    const JSONNode missing = doc["missing"];
    // Comparing with nullptr cannot tell a missing key from a JSON null, since both are equal to
    // it. Exists() can: it is false for the missing key and true for the null.
    EXPECT_TRUE(missing == nullptr);
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(missing.Value(), "");
    EXPECT_EQ(missing.AsInt(), 0);
    EXPECT_FALSE(missing.AsBool());
    EXPECT_EQ(missing.Count(), 0u);
    EXPECT_TRUE(missing["deeper"][3] == nullptr) << "indexing an absent node stays absent";

    EXPECT_TRUE(doc["nothing"] == nullptr) << "JSON null compares equal to null too";
    EXPECT_TRUE(doc["nothing"].Exists());
    EXPECT_FALSE(doc["present"] == nullptr);
    EXPECT_TRUE(static_cast<bool>(doc["present"]));
    EXPECT_TRUE(doc["present"]["key"] == nullptr) << "a number has no keys";
    EXPECT_EQ(doc["list"][1].AsInt(), 20);
    EXPECT_TRUE(doc["list"][2] == nullptr);
    // A negative index is absent; it does not count back from the end.
    EXPECT_TRUE(doc["list"][-1] == nullptr);
    EXPECT_TRUE(doc[0] == nullptr) << "an object has no indices";
    EXPECT_TRUE(JSONNode() == nullptr);
}

TEST(JSONNode, ObjectsEnumerateInDocumentOrder) {
    const JSONNode doc = JSONNode::Parse(R"({"zeta": 1, "alpha": [true, "x"], "mid": {"k": 2}})");
    // Sorted keys would come out as alpha, mid, zeta, so this order shows that the document's own
    // is kept.
    EXPECT_EQ(doc.Keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    std::vector<std::string> seen;
    for (const auto& [key, value] : doc)
        seen.push_back(std::string(key) + "=" + value.ToString());
    EXPECT_EQ(seen, (std::vector<std::string>{"zeta=1", "alpha=[true,\"x\"]", "mid={\"k\":2}"}));
    std::vector<std::string> elements;
    for (const auto& entry : doc["alpha"]) {
        // List elements come through the same entry type as object members, with an empty key.
        EXPECT_TRUE(entry.key.empty());
        elements.push_back(entry.value.Value());
    }
    EXPECT_EQ(elements, (std::vector<std::string>{"true", "x"}));
    // The added 1 makes an entry count even when its key is empty, so zero proves that neither
    // loop body ran.
    int count = 0;
    for (const auto& entry : doc["zeta"])
        count += static_cast<int>(entry.key.size()) + 1;
    for (const auto& entry : doc["missing"])
        count += static_cast<int>(entry.key.size()) + 1;
    EXPECT_EQ(count, 0) << "numbers and absent nodes have no entries";
    EXPECT_TRUE(doc.HasKey("mid"));
    EXPECT_FALSE(doc.HasKey("MID"));
    EXPECT_EQ(doc["alpha"].Count(), 2u);
}

TEST(JSONNode, ChildrenKeepTheirDocumentAlive) {
    // The document variable is gone when the inner scope ends, so the reads below work only if the
    // child shares ownership of the data.
    JSONNode child;
    {
        const JSONNode doc = JSONNode::Parse(R"({"a": {"b": [1, 2, 3]}})");
        child = doc["a"]["b"];
    }
    EXPECT_EQ(child[2].AsInt(), 3);
    EXPECT_EQ(child.AsIntArray(), (std::vector<int>{1, 2, 3}));
}

TEST(JSONNode, ParseErrorsSayWhere) {
    try {
        // The value after "b" is missing on the third line, and the message has to name that line.
        JSONNode::Parse("{\n  \"a\": 1,\n  \"b\": }");
        FAIL() << "no error";
    } catch (const tessel::JSONParseError& e) {
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
    EXPECT_THROW(JSONNode::Parse(""), tessel::JSONParseError);
    // A bare number too large for a double is a parse error, whereas the quoted "1e400" in the
    // table above is valid text that reads as infinity.
    EXPECT_THROW(JSONNode::Parse("[1e400]"), tessel::JSONParseError);
    EXPECT_EQ(JSONNode::Parse("// a note\n{\"a\": 1 /* inline */}")["a"].AsInt(), 1)
        << "comments are allowed";
}

TEST(JSONNode, WritesInInsertionOrderWithIndentation) {
    Json doc = Json::object();
    // Members are written in the order they are first assigned: version, meta, a. Assigning
    // through "meta" creates the nested object on the way.
    doc["version"] = 2;
    doc["meta"]["created"] =
        tessel::JSONUtils::EncodeDate(*engine::DateTime::FromCivil(2024, 1, 31, 23, 59, 59));
    doc["a"] = Json::array({1, 2});
    const std::string expected =
        "{\n"
        "    \"version\": 2,\n"
        "    \"meta\": {\n"
        "        \"created\": \"20240131235959\"\n"
        "    },\n"
        "    \"a\": [\n"
        "        1,\n"
        "        2\n"
        "    ]\n"
        "}";
    EXPECT_EQ(tessel::JSONUtils::ToText(doc), expected);
    EXPECT_EQ(JSONNode(doc).ToString(4), expected);
    // An indent of -1 gives the compact form on one line; the default matches an indent of four
    // spaces.
    EXPECT_EQ(tessel::JSONUtils::ToText(doc, -1),
              R"({"version":2,"meta":{"created":"20240131235959"},"a":[1,2]})");
    // Text that is not UTF-8 is written, not thrown.
    EXPECT_EQ(tessel::JSONUtils::ToText(Json(std::string("a\xff")), -1), "\"a\xEF\xBF\xBD\"");
}

}  // namespace
