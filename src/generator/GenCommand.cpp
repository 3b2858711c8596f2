/*
 * Turns a command line into one of three runs: making levels from an identifier or from parameter
 * options, checking level files, or rating them. Run has every argument parsed into a Request
 * before any work starts, so a wrong command line leaves the output stream untouched. The chosen
 * run then reads that Request without changing it and goes on past a failure, so one bad file or
 * seed only turns the exit status. Levels, identifiers, verdicts and ratings of files go to the
 * output stream; generation figures and failures go to the error stream, which keeps the JSON
 * lines clean for another program.
 */
#include "generator/GenCommand.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string_view>

#include "data/JSONNode.h"
#include "engine/FrontEnd.h"
#include "generator/LevelGenerator.h"
#include "generator/LevelGeneratorParams.h"
#include "generator/LevelGeneratorStats.h"
#include "level/DifficultyRating.h"
#include "level/LevelCheck.h"
#include "level/LevelFile.h"
#include "level/LevelProperties.h"
#include "level/Mode.h"
#include "util/Format.h"

namespace tessel {

namespace {

// A wrong command line: its message goes out with the usage.
struct UsageError {
    // Holds the bare text; Run puts the program name in front when it prints it.
    std::string message;
};

// Everything the command line asked for.
struct Request {
    // Set only after the text has passed the length and form tests in Parse, so it can be
    // deserialized without another check.
    std::optional<std::string> id;
    // Parameter options overwrite single fields of these starting values, so whatever is not named
    // keeps its default; an identifier replaces them all.
    LevelGeneratorParams params = LevelGeneratorParams::Defaults(0);
    // True once a parameter option is seen, even one that repeats a default: "--seed 0" alone is
    // enough to ask for a level.
    bool fromParams = false;
    Mode mode = Mode::BASIC;
    bool idOnly = false;
    bool stats = false;
    // Kept apart from a plain 1 because giving --count, even --count 1, also changes the output to
    // one line per level.
    std::optional<int64_t> count;
    bool check = false;
    bool rate = false;
    std::vector<std::string> files;
};

// Accepts the text only when all of it is one decimal number inside the inclusive bounds. Parsing
// stops at the first foreign character, so "12x" yields 12 but leaves the end short of the text
// and is refused; a number too big for 64 bits is refused through the error code.
int64_t ParseInteger(std::string_view option, std::string_view text, int64_t min, int64_t max) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min ||
        value > max) {
        throw UsageError{
            Format("{0} takes a whole number from {1} to {2}, not '{3}'", option, min, max, text)};
    }
    return value;
}

// The range test is written as a negated "inside" so that a NaN, which fails both comparisons, is
// refused as well.
float ParseChance(std::string_view option, std::string_view text) {
    double value = 0.0;
    if (!ParseDouble(text, value) || !(value >= 0.0 && value <= 1.0)) {
        throw UsageError{Format("{0} takes a chance from 0 to 1, not '{1}'", option, text)};
    }
    return static_cast<float>(value);
}

// "MIN-MAX", both 0..15, MIN not above MAX.
std::pair<int32_t, int32_t> ParseRange(std::string_view option, std::string_view text) {
    // The first dash splits the text. A dash at position 0 would leave no minimum, and "3-" hands
    // an empty maximum to ParseInteger, which refuses it; "4-5" gives 4 and 5, and "4-4" is a
    // valid range of one value.
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos || dash == 0) {
        throw UsageError{Format("{0} takes MIN-MAX, not '{1}'", option, text)};
    }
    const auto low = static_cast<int32_t>(ParseInteger(option, text.substr(0, dash), 0, 15));
    const auto high = static_cast<int32_t>(ParseInteger(option, text.substr(dash + 1), 0, 15));
    if (low > high) throw UsageError{Format("{0}: {1} is above {2}", option, low, high)};
    return {low, high};
}

// Reads the arguments from left to right, then tests the combinations once everything is known, so
// most options may come in any order. The exception is a file name, which is recognised only after
// --check or --rate; before them it is taken for an identifier.
Request Parse(const std::vector<std::string>& args) {
    Request request;
    // Views into the caller's strings, which outlive this call. Only arguments met as options are
    // entered, never the values they consume.
    std::set<std::string_view> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg.size() > 1 && arg[0] == '-' && !seen.insert(arg).second)
            throw UsageError{Format("{0} is given twice", arg)};
        // Takes the next argument and moves the loop past it, whatever it looks like. That is how
        // "--seed -5" works: "-5" is consumed here and never tested as an option. The name in arg
        // was bound before the step, so messages still show the option.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= args.size()) throw UsageError{Format("{0} needs a value", arg)};
            return args[++i];
        };
        auto parameter = [&] { request.fromParams = true; };
        LevelGeneratorParams& p = request.params;
        // Must come before the identifier branch, or the files of a check or rating would be read
        // as identifiers. Arguments with a leading dash still fall through to the options, so
        // --mode may follow the file names of --rate.
        if ((request.check || request.rate) && (arg.empty() || arg[0] != '-')) {
            request.files.emplace_back(arg);
        } else if (arg == "--check") {
            if (request.rate) throw UsageError{"--check and --rate are separate runs"};
            request.check = true;
        } else if (arg == "--rate") {
            if (request.check) throw UsageError{"--check and --rate are separate runs"};
            request.rate = true;
        } else if (arg == "--mode") {
            const std::string_view name = value();
            const auto mode = TryParseMode(name);
            if (!mode)
                throw UsageError{
                    Format("--mode takes basic, premium, rotation or daily, "
                           "not '{0}'",
                           name)};
            request.mode = *mode;
        } else if (arg == "--id-only") {
            request.idOnly = true;
        } else if (arg == "--stats") {
            request.stats = true;
        } else if (arg == "--count") {
            request.count = ParseInteger(arg, value(), 1, 1'000'000);
        } else if (arg == "--seed") {
            parameter();
            // The whole signed 32-bit range is allowed, negative seeds included, because the
            // identifier stores the seed's bit pattern.
            p.SetSeed(
                static_cast<int32_t>(ParseInteger(arg, value(), std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max())));
        } else if (arg == "--width") {
            parameter();
            p.SetWidth(static_cast<int32_t>(ParseInteger(arg, value(), 0, 15)));
        } else if (arg == "--height") {
            parameter();
            p.SetHeight(static_cast<int32_t>(ParseInteger(arg, value(), 0, 15)));
        } else if (arg == "--hsym") {
            parameter();
            p.SetHorizontalSymmetry(ParseChance(arg, value()));
        } else if (arg == "--vsym") {
            parameter();
            p.SetVerticalSymmetry(ParseChance(arg, value()));
        } else if (arg == "--fake") {
            parameter();
            p.SetFakePiece(ParseChance(arg, value()));
        } else if (arg == "--locked") {
            parameter();
            p.SetLockedCells(ParseChance(arg, value()));
        } else if (arg == "--pieces") {
            parameter();
            // One option sets both bounds, so a minimum above the maximum cannot arise from mixing
            // a given bound with a default one.
            const auto [low, high] = ParseRange(arg, value());
            p.SetPieceCountMin(low);
            p.SetPieceCountMax(high);
        } else if (arg == "--sizes") {
            parameter();
            const auto [low, high] = ParseRange(arg, value());
            p.SetPieceSizeMin(low);
            p.SetPieceSizeMax(high);
        } else if (arg == "--rotated") {
            parameter();
            const auto [low, high] = ParseRange(arg, value());
            p.SetRotatedPiecesMin(low);
            p.SetRotatedPiecesMax(high);
        } else if (!arg.empty() && arg[0] == '-') {
            throw UsageError{Format("unknown option '{0}'", arg)};
        } else if (request.id) {
            throw UsageError{
                Format("one identifier at a time, not '{0}' and '{1}'", *request.id, arg)};
        } else {
            // The length is tested separately because IsWellFormed also accepts longer texts.
            if (arg.size() != LevelGeneratorParams::ID_LENGTH ||
                !LevelGeneratorParams::IsWellFormed(arg)) {
                throw UsageError{
                    Format("'{0}' is not a level identifier (22 hexadecimal digits "
                           "beginning with 02)",
                           arg)};
            }
            request.id = std::string(arg);
        }
    }

    // From here on the options are judged together. Whatever belongs to generation is refused with
    // a check or a rating instead of being silently ignored.
    if (request.check) {
        if (request.files.empty()) throw UsageError{"--check needs at least one level file"};
        if (request.id || request.fromParams || request.count || request.idOnly || request.stats)
            throw UsageError{"--check takes level files only"};
        return request;
    }
    if (request.rate) {
        if (request.files.empty()) throw UsageError{"--rate needs at least one level file"};
        if (request.id || request.fromParams || request.count || request.idOnly || request.stats)
            throw UsageError{"--rate takes level files and --mode only"};
        return request;
    }
    if (request.id && request.fromParams)
        throw UsageError{"give an identifier or parameter options, not both"};
    if (!request.id && !request.fromParams)
        throw UsageError{"give an identifier or parameter options"};
    if (request.count && !request.fromParams)
        throw UsageError{"--count goes with parameter options, not an identifier"};
    // Overwrites every default that the identifier covers. The result needs no test, since only a
    // well-formed identifier is ever stored in the request.
    if (request.id) request.params.Deserialize(*request.id);
    return request;
}

void WriteStats(std::ostream& err, const LevelGeneratorStats& stats) {
    for (const auto& [label, value] : stats.Lines())
        err << label << ": " << value << '\n';
}

void WriteRating(std::ostream& err, const DifficultyRating& rating) {
    for (const auto& [label, value] : rating.Lines())
        err << label << ": " << value << '\n';
}

// One JSON line of solutions, effort and difficulty per file; the mode says whether pieces
// turn. A file that cannot be read gets a message on the error stream instead.
int Rate(const Request& request, std::ostream& out, std::ostream& err, engine::IFileSystem& files) {
    // Turns to failed at the first unreadable file and is never set back, so a later good file
    // does not hide it.
    int status = GenCommand::EXIT_OK;
    for (const std::string& path : request.files) {
        // Read as --check reads (regular files of a bounded size); an unsound level that
        // parsed is still rated, since a designer may rate a level before mending it.
        const LevelFile::Result read = LevelFile::Read(files, path);
        if (!read.level) {
            err << "tessel-gen: " << path << ": not a level file: " << read.reason << '\n';
            status = GenCommand::EXIT_FAILED;
            continue;
        }
        // Only the rotation mode lets pieces turn in the search; the other modes all rate alike.
        const DifficultyRating rating =
            DifficultyRating::Rate(*read.level, request.mode == Mode::ROTATION);
        out << rating.JsonLine(path) << '\n';
    }
    return status;
}

// Writes a verdict for each file to the output stream, with one line for every fault of an unsound
// level, and fails if a single file is not sound.
int Check(const Request& request, std::ostream& out, engine::IFileSystem& files) {
    int status = GenCommand::EXIT_OK;
    for (const std::string& path : request.files) {
        const LevelFile::Result read = LevelFile::Read(files, path);
        switch (read.verdict) {
            case LevelFile::Verdict::SOUND:
                out << path << ": ok\n";
                // Goes on to the next file, skipping the failed status below the switch; the other
                // cases break out of the switch and reach it.
                continue;
            case LevelFile::Verdict::UNREADABLE:
                out << path << ": cannot be read: " << read.reason << '\n';
                break;
            case LevelFile::Verdict::NOT_A_LEVEL:
                out << path << ": not a level file: " << read.reason << '\n';
                break;
            case LevelFile::Verdict::UNSOUND:
                for (const std::string& fault : read.faults)
                    out << path << ": " << fault << '\n';
                break;
        }
        status = GenCommand::EXIT_FAILED;
    }
    return status;
}

// Makes one level, or a run of levels with consecutive seeds, each independent of the others: a
// seed that fails is reported and the next one is still tried.
int Generate(const Request& request, std::ostream& out, std::ostream& err) {
    LevelGenerator generator;
    LevelGeneratorParams params = request.params;
    const int64_t count = request.count.value_or(1);
    const bool lines = request.count.has_value();
    int status = GenCommand::EXIT_OK;
    // The offset is added to the requested seed, not to the previous one. With seed 2147483647 and
    // a count of 2, the second level has seed -2147483648.
    for (int64_t i = 0; i < count; ++i) {
        // Seeds run on as 32-bit patterns, wrapping past the largest.
        params.SetSeed(static_cast<int32_t>(static_cast<uint32_t>(request.params.GetSeed()) +
                                            static_cast<uint32_t>(i)));
        // The level comes from the identifier, so the file's id makes the same level again.
        const std::string id = params.Serialize();
        // Generation uses the values read back, not the ones typed, because the identifier rounds
        // chances to tenths: --hsym 0.33 is stored as 3 and generates with 0.3. Using the typed
        // values could give a level its own id does not reproduce.
        LevelGeneratorParams fromId;
        fromId.Deserialize(id);
        // The identifier does not carry the mode, so it has to be set after reading the identifier
        // back.
        fromId.SetMode(request.mode);
        // Leaves before any generation, so an identifier is printed even if no level can be made
        // from it, and --stats has nothing to write.
        if (request.idOnly) {
            out << id << '\n';
            continue;
        }
        LevelGeneratorStats stats;
        const std::optional<LevelProperties> level = generator.Generate(fromId, stats);
        // Written before the result is tested, so the figures of a failed generation are shown
        // too.
        if (request.stats) WriteStats(err, stats);
        if (!level) {
            err << "tessel-gen: no level could be made from " << id << " in " << stats.iterations
                << " attempts\n";
            status = GenCommand::EXIT_FAILED;
            continue;
        }
        // Only what the game can play goes out: a grid larger than the play board makes a
        // level the checker would refuse.
        if (const std::vector<std::string> faults = LevelCheck::Faults(*level); !faults.empty()) {
            err << "tessel-gen: the level made from " << id << " cannot be played:";
            for (const std::string& fault : faults)
                err << "\n  " << fault;
            err << '\n';
            status = GenCommand::EXIT_FAILED;
            continue;
        }
        // Rated only once the level has passed the checks, and written to the error stream beside
        // the figures.
        if (request.stats)
            WriteRating(err, DifficultyRating::Rate(*level, request.mode == Mode::ROTATION));
        // A negative indent puts the whole level on one line, as --count promises; a single level
        // without it is laid out like a level file.
        out << level->ToText(lines ? -1 : LevelProperties::FILE_INDENT) << '\n';
    }
    return status;
}

}  // namespace

// The bounds and starting values are spelled out by hand, so a change to the limits in Parse or to
// the defaults must be repeated here.
const char* GenCommand::Usage() {
    return "usage: tessel-gen [--mode MODE] [--stats] [--id-only] ID\n"
           "       tessel-gen [--mode MODE] [--stats] [--id-only] [--count N] PARAMETERS...\n"
           "       tessel-gen --check FILE...\n"
           "       tessel-gen [--mode MODE] --rate FILE...\n"
           "Prints the level generated from a level identifier as level-file JSON.\n"
           "  ID               22 hexadecimal digits beginning with 02\n"
           "  --mode MODE      basic, premium, rotation or daily (default basic)\n"
           "  --id-only        print the identifier instead of the level\n"
           "  --stats          write the generation figures and the rating to standard error\n"
           "  --count N        N levels with seeds SEED, SEED + 1, ..., one JSON line each\n"
           "  --check FILE...  check level files: well formed, and every piece of the solution\n"
           "                   turned by its rotation has the shape of its cells\n"
           "  --rate FILE...   one JSON line per file: solutions (counted up to 1000), capped,\n"
           "                   search nodes and difficulty; pieces turn with --mode rotation\n"
           "Parameters, over the starting values 9 x 7, 4-5 pieces of 2-6 tiles:\n"
           "  --seed N (default 0)  --width N  --height N (0..15)\n"
           "  --hsym F  --vsym F  --fake F  --locked F (chances 0..1)\n"
           "  --pieces MIN-MAX  --sizes MIN-MAX  --rotated MIN-MAX (0..15)\n";
}

int GenCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    engine::IFileSystem& files) {
    // Help is recognised only as the sole argument; next to others it is an unknown option.
    // Asked-for help is a success on the output stream, while the usage after an error goes to the
    // error stream.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << Usage();
        return EXIT_OK;
    }
    Request request;
    try {
        // Thrown inside the try so that an empty command line ends with the same message form and
        // exit status as any other usage error.
        if (args.empty()) throw UsageError{"nothing to do"};
        request = Parse(args);
    } catch (const UsageError& e) {
        err << "tessel-gen: " << e.message << '\n' << Usage();
        return EXIT_USAGE;
    }
    // Parse lets at most one of check and rate through, so the order of these tests does not
    // matter.
    if (request.check) return Check(request, out, files);
    if (request.rate) return Rate(request, out, err, files);
    return Generate(request, out, err);
}

}  // namespace tessel
