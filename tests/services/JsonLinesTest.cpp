#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TestFolders.h"
#include "engine/Json.h"
#include "platform/headless/Headless.h"
#include "platform/services/FileAnalyticsService.h"
#include "platform/services/FileAttributionService.h"
#include "platform/services/JsonLines.h"

namespace {

// Every line of the file, each of which must be a JSON object; fails the test at the first that
// is not.
std::vector<engine::Json> WholeLines(const std::string& path) {
    const std::string text = test_support::ReadFileText(path);
    EXPECT_TRUE(text.empty() || text.back() == '\n') << "the file ends in half a line";
    std::vector<engine::Json> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const auto json = engine::Json::parse(text.substr(start, end - start), nullptr, false);
        EXPECT_TRUE(json.is_object()) << "not a whole line: " << text.substr(start, end - start);
        lines.push_back(json);
        start = end + 1;
    }
    return lines;
}

// A disk that fills up part way through a line: the line is taken back, and the next one is a
// line of its own. Run in a child, since the file-size limit holds for the whole process.
TEST(JsonLinesTest, ALineThatDidNotFitIsTakenBackWhole) {
    const std::string path = test_support::FreshDataDir("lines") + "/events.jsonl";
    ASSERT_TRUE(platform::AppendLine(path, R"({"event":"first"})"
                                           "\n"));
    const auto size = static_cast<rlim_t>(std::filesystem::file_size(path));
    const pid_t child = fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{size + 10, size + 10};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool ok =
            platform::AppendLine(path, R"({"event":"too long for the disk","parameters":{"a":1}})"
                                       "\n");
        _exit(ok ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut line was reported as written";
    EXPECT_EQ(test_support::ReadFileText(path), "{\"event\":\"first\"}\n");

    ASSERT_TRUE(platform::AppendLine(path, R"({"event":"next"})"
                                           "\n"));
    const auto lines = WholeLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "next");
}

// Half a line an earlier run left behind (power gone mid-write) is cut away before the next
// event of each of the desktop services, so every later event is read.
TEST(JsonLinesTest, HalfALineLeftBehindIsCutAwayByEachService) {
    struct Case {
        const char* file;
        std::function<void()> record;
    };
    platform::FileAnalyticsService analytics;
    platform::FileAttributionService attribution;
    const Case cases[] = {
        {platform::FileAnalyticsService::FILE_NAME, [&] { analytics.LogEvent("after"); }},
        {platform::FileAttributionService::FILE_NAME,
         [&] {
             attribution.RecordEvent("after", {{"k", "v"}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string dir = test_support::FreshDataDir("lines");
        platform::Headless headless({TESSEL_RESOURCES_DIR, dir});
        const std::string path = dir + "/" + c.file;
        test_support::WriteFileText(path, "{\"event\":\"before\"}\n{\"event\":\"cut of");
        c.record();
        const auto lines = WholeLines(path);
        ASSERT_EQ(lines.size(), 2u) << test_support::ReadFileText(path);
        EXPECT_EQ(lines[0]["event"], "before");
        EXPECT_EQ(lines[1]["event"], "after");
    }
}

}  // namespace
