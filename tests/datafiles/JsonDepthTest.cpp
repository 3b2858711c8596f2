#include <gtest/gtest.h>

#include <string>

#include "data/Config.h"
#include "data/JSONNode.h"
#include "engine/JsonFwd.h"
#include "level/LevelProperties.h"
#include "progress/Profile.h"

namespace {

std::string DeepBrackets(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<size_t>(depth), open) +
           std::string(static_cast<size_t>(depth), close);
}

// Text nested far deeper than anything the game writes is refused like any unreadable file,
// before the reader can run out of stack; the limit leaves every real document alone.
TEST(JsonDepth, DeepTextIsRefusedWithAClearMessage) {
    EXPECT_EQ(engine::JsonDepthFault(DeepBrackets(engine::MAX_JSON_DEPTH)), "");
    EXPECT_NE(engine::JsonDepthFault(DeepBrackets(engine::MAX_JSON_DEPTH + 1)), "");
    // Brackets inside strings and comments are text, not nesting.
    const std::string inString = "[\"" + std::string(5000, '[') + "\\\"" + "\"]";
    EXPECT_EQ(engine::JsonDepthFault(inString), "");
    EXPECT_EQ(engine::JsonDepthFault("// " + std::string(5000, '{') + "\n{}"), "");
    EXPECT_EQ(engine::JsonDepthFault("/* " + std::string(5000, '{') + " */ {}"), "");

    const std::string deep = DeepBrackets(200000);
    const std::string deepObject =
        "{\"a\":" + std::string(200000, '[') + "1" + std::string(200000, ']') + "}";
    for (const std::string* text : {&deep, &deepObject}) {
        try {
            tessel::JSONNode::Parse(*text);
            ADD_FAILURE() << "deep JSON was read";
        } catch (const tessel::JSONParseError& e) {
            EXPECT_NE(std::string(e.what()).find("nests deeper than 512 levels"), std::string::npos)
                << e.what();
        }
    }
    EXPECT_NO_THROW(tessel::JSONNode::Parse(DeepBrackets(100)));
}

// Every reader built on it says no: levels, the configuration, the profile.
TEST(JsonDepth, EveryDocumentReaderRefusesDeepText) {
    const std::string deep =
        "{\"board\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string error;
    EXPECT_FALSE(tessel::LevelProperties::TryParse(deep, &error));
    EXPECT_NE(error.find("nests deeper"), std::string::npos) << error;

    EXPECT_FALSE(tessel::Config::instance->ParseConfig(deep));
    tessel::Config::instance->Reset();

    EXPECT_THROW(tessel::Profile::instance->ReadDocument(deep, false), std::exception);
    tessel::Profile::instance->Reset();
}

}  // namespace
