#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class IFileSystem;
}

namespace tessel {

// tessel-gen, the designers' level generator on the command line:
//
//   tessel-gen ID                    the level made from identifier ID, as level-file JSON
//   tessel-gen --seed N [...]        the same from parameter options over the starting values
//   tessel-gen --count N --seed N    N levels with seeds N, N + 1, ..., one JSON line each
//   tessel-gen --check FILE...       checks level files
//   tessel-gen [--mode M] --rate FILE...  rates level files: solutions, effort, difficulty
//
// Exit codes: 0 done; 1 no level could be generated, or a checked file failed; 2 the command
// line was wrong (a message and the usage on the error stream, nothing on the output).
class GenCommand {
public:
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_FAILED = 1;
    static constexpr int EXIT_USAGE = 2;

    // `args` without the program name. Level files for --check are read through `files`;
    // --version prints `version`.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   engine::IFileSystem& files, std::string_view version = {});

    static const char* Usage();
};

}  // namespace tessel
