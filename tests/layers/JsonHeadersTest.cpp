// Headers name the JSON document type through engine/JsonFwd.h; only .cpp files take in the whole
// JSON library (engine/Json.h), so a change to a widely read header does not make most of the
// tree parse it again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(JsonHeadersTest, NoHeaderIncludesTheWholeJsonLibrary) {
    static const std::regex WHOLE_LIBRARY(
        R"re(^\s*#\s*include\s*(<nlohmann/json\.hpp>|"engine/Json\.h"|"nlohmann/json\.hpp"))re");
    int headers = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TESSEL_SOURCE_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        const std::string path = fs::relative(entry.path(), TESSEL_SOURCE_DIR).generic_string();
        // The one header that is the whole library, for .cpp files.
        if (path == "engine/Json.h") continue;
        ++headers;
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            if (std::regex_search(text, WHOLE_LIBRARY)) {
                ADD_FAILURE() << "src/" << path << ":" << line
                              << " includes the whole JSON library; include engine/JsonFwd.h "
                                 "and move the code that reads the document into the .cpp file";
            }
        }
    }
    EXPECT_GT(headers, 50) << "the headers were not found under " TESSEL_SOURCE_DIR;
}

}  // namespace
