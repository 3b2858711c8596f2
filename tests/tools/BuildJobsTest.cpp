/*
 * Runs the job-count shell script on made-up memory reports and core counts and compares its
 * printed answer, newline included, with the expected one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "TestFolders.h"

namespace {

// What tools/build-jobs.sh answers for a memory report and a core count.
std::string Jobs(const std::string& meminfo, const std::string& cores) {
    const std::string folder = test_support::FreshDataDir("build-jobs");
    const std::string path = folder + "/meminfo";
    // The temporary stream closes at the end of this statement, so the report is complete on disk
    // before the script reads it.
    std::ofstream(path) << meminfo;
    const std::string cmd =
        "sh " TESSEL_SOURCE_DIR "/../tools/build-jobs.sh '" + path + "' '" + cores + "' 2>&1";
    std::string out;
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        char buffer[64];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

// The default job count of `make`: one a core, at most one a free gigabyte, never none.
TEST(BuildJobsTest, OneJobACoreAsFarAsTheFreeMemoryGoes) {
    struct Case {
        const char* name;
        std::string meminfo;
        const char* cores;
        const char* jobs;
    };
    // With 3500000 kB free, 15 cores are cut to 3 jobs; without a readable figure the core count
    // alone decides, so 6 cores give 6.
    const Case cases[] = {
        {"plenty of memory", "MemTotal: 64000000 kB\nMemAvailable: 60000000 kB\n", "8", "8\n"},
        {"many cores, little memory", "MemAvailable: 3500000 kB\n", "15", "3\n"},
        {"less than a gigabyte", "MemAvailable: 700000 kB\n", "4", "1\n"},
        {"no memory figure", "MemTotal: 1000 kB\n", "6", "6\n"},
        {"a damaged figure", "MemAvailable: lots kB\n", "6", "6\n"},
        {"no core count", "MemAvailable: 8000000 kB\n", "x", "1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Jobs(c.meminfo, c.cores), c.jobs);
    }
}

}  // namespace
