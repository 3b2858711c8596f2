/*
 * Corrupts the JSON files under the resource folder one at a time and runs the game headless on
 * each, expecting exit status 0 and a logged warning. The test lists and sorts the files, then
 * deals them out to at most four threads. Each thread works in its own folder and returns plain
 * outcomes, so the expectations run on the test's thread once the results are collected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "../progress/ProfileTestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    std::string file;
    int status = 0;
    std::string err;
};

// Breaks each file in turn in its own copy of the resources and starts the game on it.
std::vector<Outcome> BreakEach(const std::vector<fs::path>& files, const fs::path& worker) {
    const fs::path resources = worker / "resources";
    // The recursive copy creates its target folder but not that folder's parents, so the worker
    // folder has to exist first.
    fs::create_directories(worker);
    fs::copy(TESSEL_RESOURCES_DIR, resources, fs::copy_options::recursive);
    std::vector<Outcome> outcomes;
    for (const fs::path& relative : files) {
        const fs::path path = resources / relative;
        // Kept so the file can be put back after the run; otherwise later runs would start with
        // several files broken.
        const std::string good = profiletest::ReadText(path);
        // Half a document is never a whole one.
        profiletest::WriteText(path, good.substr(0, good.size() / 2) + "\n#broken");
        Outcome outcome;
        outcome.file = relative.string();
        // A string file is read when its language is shown.
        std::string language;
        const fs::path strings("JSON/Strings");
        // Picks paths of the form JSON/Strings/language/file, whose third part is the language.
        // This form of mismatch needs at least two parts in the path, which holds because the
        // files lie beneath JSON.
        if (std::mismatch(strings.begin(), strings.end(), relative.begin()).first ==
                strings.end() &&
            std::distance(relative.begin(), relative.end()) == 4)
            language = " --language " + std::next(relative.begin(), 2)->string();
        outcome.status = profiletest::RunTessel("--headless --frames 200 --data-dir " +
                                                    (worker / "data").string() + " --resources " +
                                                    resources.string() + language,
                                                &outcome.err);
        profiletest::WriteText(path, good);
        outcomes.push_back(std::move(outcome));
    }
    return outcomes;
}

// Every data file the game ships, broken, still lets the game start, warn and exit cleanly.
TEST(BrokenDataFiles, TheGameStartsAndExitsCleanlyWithAnyOneDataFileBroken) {
    std::vector<fs::path> files;
    const fs::path root(TESSEL_RESOURCES_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(root / "JSON")) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(fs::relative(entry.path(), root));
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    profiletest::TempFolder folder("broken-data");
    constexpr size_t WORKERS = 4;
    std::vector<std::future<std::vector<Outcome>>> workers;
    for (size_t w = 0; w < WORKERS && w < files.size(); ++w) {
        std::vector<fs::path> share;
        // With ten files, worker 1 takes indices 1, 5 and 9.
        for (size_t i = w; i < files.size(); i += WORKERS)
            share.push_back(files[i]);
        workers.push_back(std::async(std::launch::async, BreakEach, share,
                                     folder.path() / ("worker" + std::to_string(w))));
    }
    size_t checked = 0;
    for (auto& worker : workers) {
        // get() waits for the worker and rethrows an exception it ended with.
        for (const Outcome& outcome : worker.get()) {
            SCOPED_TRACE(outcome.file);
            ++checked;
            EXPECT_EQ(outcome.status, 0) << outcome.err;
            EXPECT_NE(outcome.err.find("[warning]"), std::string::npos)
                << "a broken file is reported:\n"
                << outcome.err;
        }
    }
    EXPECT_EQ(checked, files.size());
}

}  // namespace
