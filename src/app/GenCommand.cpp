/*
 * Turns a command line into one of three runs: generating levels, checking level files or rating
 * them. Run hands the arguments to Parse, which fills a single Request and throws OptionError for
 * whatever it refuses, so the workers start from a request whose options fit together. Generate,
 * Check and Rate then read that Request without changing it, go through their seeds or files one
 * by one, and carry on after a failure. Their return value becomes the exit code, and one failed
 * item is enough to make it EXIT_FAILED.
 */
#include "app/GenCommand.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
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
#include "util/OptionParser.h"

namespace tessel {

namespace {

// Everything the command line asked for.
struct Request {
    std::optional<std::string> id;
    // Starts from the defaults, so a parameter option replaces one setting and leaves the others
    // at their starting values.
    LevelGeneratorParams params = LevelGeneratorParams::Defaults(0);
    // Records that a parameter option was given, not that a value changed: --seed 0 sets it
    // although the seed is 0 already.
    bool fromParams = false;
    Mode mode = Mode::BASIC;
    bool idOnly = false;
    bool stats = false;
    // Empty when --count is absent, which differs from --count 1: both make one level, but the
    // second prints it on a single line.
    std::optional<int64_t> count;
    bool check = false;
    bool rate = false;
    std::vector<std::string> files;
    bool help = false;
    bool version = false;
};

// Text that is no number and a number outside the limits end in the same message. Callers may
// narrow the result without loss, because the limits they pass fit the type they cast to.
int64_t ParseInteger(std::string_view option, std::string_view text, int64_t min, int64_t max) {
    if (const auto value = OptionParser::WholeNumber(text, min, max)) return *value;
    throw OptionError{
        Format("{0} takes a whole number from {1} to {2}, not '{3}'", option, min, max, text)};
}

float ParseChance(std::string_view option, std::string_view text) {
    double value = 0.0;
    // The range test is written as a negated "inside" so that NaN, for which both comparisons are
    // false, is refused along with values below 0 or above 1.
    if (!ParseDouble(text, value) || !(value >= 0.0 && value <= 1.0)) {
        throw OptionError{Format("{0} takes a chance from 0 to 1, not '{1}'", option, text)};
    }
    return static_cast<float>(value);
}

// "MIN-MAX", both 0..15, MIN not above MAX.
std::pair<int32_t, int32_t> ParseRange(std::string_view option, std::string_view text) {
    // Splits at the first dash: "4-5" gives "4" and "5". "7" has no dash and "-4-5" has it at the
    // front, so both are refused here, while the "-5" left over from "4--5" falls to the lower
    // limit of 0 below.
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos || dash == 0) {
        throw OptionError{Format("{0} takes MIN-MAX, not '{1}'", option, text)};
    }
    const auto low = static_cast<int32_t>(ParseInteger(option, text.substr(0, dash), 0, 15));
    const auto high = static_cast<int32_t>(ParseInteger(option, text.substr(dash + 1), 0, 15));
    // Equal ends pass, so 5-5 asks for exactly one value.
    if (low > high) throw OptionError{Format("{0}: {1} is above {2}", option, low, high)};
    return {low, high};
}

// The options of the command line, then what they mean together; throws OptionError.
Request Parse(const std::vector<std::string>& args) {
    // The option handlers below hold references to this object and its params, so it has to stay
    // in place until options.Parse has run.
    Request request;
    LevelGeneratorParams& p = request.params;
    // A parameter option: the level is made from the parameters, not an identifier.
    const auto parameter = [&request](auto set) {
        // The setter is copied into the handler because the handler is called later, from
        // options.Parse, when the argument of this helper is gone.
        return [&request, set](const std::string& value) {
            request.fromParams = true;
            set(value);
        };
    };
    const auto integer = [&](const char* option, auto setter) {
        // Copies the option name and the member pointer but refers to p, so the value lands in the
        // request's own parameters.
        return parameter([=, &p](const std::string& value) {
            (p.*setter)(static_cast<int32_t>(ParseInteger(option, value, 0, 15)));
        });
    };
    const auto chance = [&](const char* option, auto setter) {
        return parameter(
            [=, &p](const std::string& value) { (p.*setter)(ParseChance(option, value)); });
    };
    const auto range = [&](const char* option, auto setMin, auto setMax) {
        return parameter([=, &p](const std::string& value) {
            // Both ends are parsed and compared before either setter runs, so a refused range
            // leaves the parameters as they were.
            const auto [low, high] = ParseRange(option, value);
            (p.*setMin)(low);
            (p.*setMax)(high);
        });
    };
    OptionParser options;
    options.HelpAndVersion(request.help, request.version)
        .Flag("--check",
              [&request] {
                  // Each of the two flags looks for the other, so the pair is refused in either
                  // order.
                  if (request.rate) throw OptionError{"--check and --rate are separate runs"};
                  request.check = true;
              })
        .Flag("--rate",
              [&request] {
                  if (request.check) throw OptionError{"--check and --rate are separate runs"};
                  request.rate = true;
              })
        .Value("--mode",
               [&request](const std::string& name) {
                   const auto mode = TryParseMode(name);
                   if (!mode)
                       throw OptionError{Format(
                           "--mode takes basic, premium, rotation or daily, not '{0}'", name)};
                   request.mode = *mode;
               })
        .Flag("--id-only", [&request] { request.idOnly = true; })
        .Flag("--stats", [&request] { request.stats = true; })
        .Value("--count",
               [&request](const std::string& value) {
                   request.count = ParseInteger("--count", value, 1, 1'000'000);
               })
        .Value("--seed", parameter([&p](const std::string& value) {
                   // Any 32-bit seed is accepted, negative ones included; the limits passed to
                   // ParseInteger make the cast exact.
                   p.SetSeed(static_cast<int32_t>(
                       ParseInteger("--seed", value, std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max())));
               }))
        .Value("--width", integer("--width", &LevelGeneratorParams::SetWidth))
        .Value("--height", integer("--height", &LevelGeneratorParams::SetHeight))
        .Value("--hsym", chance("--hsym", &LevelGeneratorParams::SetHorizontalSymmetry))
        .Value("--vsym", chance("--vsym", &LevelGeneratorParams::SetVerticalSymmetry))
        .Value("--fake", chance("--fake", &LevelGeneratorParams::SetFakePiece))
        .Value("--locked", chance("--locked", &LevelGeneratorParams::SetLockedCells))
        .Value("--pieces", range("--pieces", &LevelGeneratorParams::SetPieceCountMin,
                                 &LevelGeneratorParams::SetPieceCountMax))
        .Value("--sizes", range("--sizes", &LevelGeneratorParams::SetPieceSizeMin,
                                &LevelGeneratorParams::SetPieceSizeMax))
        .Value("--rotated", range("--rotated", &LevelGeneratorParams::SetRotatedPiecesMin,
                                  &LevelGeneratorParams::SetRotatedPiecesMax))
        .Operands([&request](const std::string& arg) {
            // After --check or --rate every operand is a level file; before, an identifier.
            if (request.check || request.rate) {
                request.files.push_back(arg);
            } else if (request.id) {
                // Tested before the form of the operand, so a second operand gets this message
                // even if it is malformed or repeats the first.
                throw OptionError{
                    Format("one identifier at a time, not '{0}' and '{1}'", *request.id, arg)};
            } else if (arg.size() != LevelGeneratorParams::ID_LENGTH ||
                       !LevelGeneratorParams::IsWellFormed(arg)) {
                throw OptionError{
                    Format("'{0}' is not a level identifier (22 hexadecimal digits "
                           "beginning with 02)",
                           arg)};
            } else {
                // Kept as text for now: it is turned into parameters at the end of Parse, once it
                // is known that no parameter option competes with it.
                request.id = arg;
            }
        });
    // Without this test an empty command line would get the message about a missing identifier
    // further down.
    if (args.empty()) throw OptionError{"nothing to do"};
    // A refusal that the parser returns as text becomes an OptionError too, so Run has one kind of
    // error to handle.
    if (auto refused = options.Parse(args)) throw OptionError{std::move(*refused)};
    // Leaves before the rules on combinations, so --help needs no identifier or parameters beside
    // it.
    if (request.help || request.version) return request;

    if (request.check) {
        if (request.files.empty()) throw OptionError{"--check needs at least one level file"};
        // Catches options on either side of --check. An identifier given ahead of it was stored as
        // request.id and is refused here.
        if (request.id || request.fromParams || request.count || request.idOnly || request.stats)
            throw OptionError{"--check takes level files only"};
        return request;
    }
    if (request.rate) {
        if (request.files.empty()) throw OptionError{"--rate needs at least one level file"};
        // The mode is left out of this test because Rate uses it to decide whether pieces turn.
        if (request.id || request.fromParams || request.count || request.idOnly || request.stats)
            throw OptionError{"--rate takes level files and --mode only"};
        return request;
    }
    if (request.id && request.fromParams)
        throw OptionError{"give an identifier or parameter options, not both"};
    // Tested ahead of the rule on --count, so --count 5 by itself is told that an identifier or
    // parameters are needed.
    if (!request.id && !request.fromParams)
        throw OptionError{"give an identifier or parameter options"};
    if (request.count && !request.fromParams)
        throw OptionError{"--count goes with parameter options, not an identifier"};
    // Replaces the defaults with the settings held in the identifier. No option is lost, since the
    // tests above let an identifier through only when no parameter option was given.
    if (request.id) request.params.Deserialize(*request.id);
    return request;
}

// Goes to the error stream so that the output holds nothing but levels and can be piped on.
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
    // Changes to EXIT_FAILED at the first refused file and is not set back, so a good file later
    // in the list cannot hide the failure.
    int status = GenCommand::EXIT_OK;
    for (const std::string& path : request.files) {
        // Only what --check accepts: a rating of overlapping pieces or pieces off the grid
        // would be a figure of nothing the game can play.
        const LevelFile::Result read = LevelFile::Read(files, path);
        if (read.verdict != LevelFile::Verdict::SOUND) {
            if (read.verdict == LevelFile::Verdict::UNSOUND) {
                for (const std::string& fault : read.faults)
                    err << "tessel-gen: " << path << ": " << fault << '\n';
            } else {
                err << "tessel-gen: " << path << ": not a level file: " << read.reason << '\n';
            }
            status = GenCommand::EXIT_FAILED;
            continue;
        }
        // The level is dereferenced only after the SOUND test above. Pieces turn in rotation mode
        // alone, so basic, premium and daily give the same rating.
        const DifficultyRating rating =
            DifficultyRating::Rate(*read.level, request.mode == Mode::ROTATION);
        out << rating.JsonLine(path) << '\n';
    }
    return status;
}

// Verdicts are the result of this run, so the bad ones go to the output as well, unlike in Rate,
// where the output is kept for JSON lines.
int Check(const Request& request, std::ostream& out, engine::IFileSystem& files) {
    int status = GenCommand::EXIT_OK;
    for (const std::string& path : request.files) {
        const LevelFile::Result read = LevelFile::Read(files, path);
        switch (read.verdict) {
            case LevelFile::Verdict::SOUND:
                out << path << ": ok\n";
                // Continues the loop over the files and so skips the line that sets the failed
                // status; the break in the other cases leaves only the switch and reaches it.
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

int Generate(const Request& request, std::ostream& out, std::ostream& err) {
    LevelGenerator generator;
    LevelGeneratorParams params = request.params;
    const int64_t count = request.count.value_or(1);
    // Depends on whether --count was given, not on its value, so a script that passes --count 1
    // still gets one line per level.
    const bool lines = request.count.has_value();
    int status = GenCommand::EXIT_OK;
    // Each seed is worked out from the request's seed plus i, not from the previous one. With
    // --seed 2147483647 the second level has seed -2147483648; the unsigned sum avoids signed
    // overflow.
    for (int64_t i = 0; i < count; ++i) {
        // Seeds run on as 32-bit patterns, wrapping past the largest.
        params.SetSeed(static_cast<int32_t>(static_cast<uint32_t>(request.params.GetSeed()) +
                                            static_cast<uint32_t>(i)));
        // The level comes from the identifier, so the file's id makes the same level again.
        const std::string id = params.Serialize();
        LevelGeneratorParams fromId;
        fromId.Deserialize(id);
        // Set on the copy after the identifier is read, and not on params, so the printed
        // identifier is the same whichever --mode was given.
        fromId.SetMode(request.mode);
        if (request.idOnly) {
            out << id << '\n';
            // Nothing is generated for --id-only, so an identifier printed here has not been shown
            // to give a level, and --stats writes no figures.
            continue;
        }
        LevelGeneratorStats stats;
        const std::optional<LevelProperties> level = generator.Generate(fromId, stats);
        // Written before the test for failure, so the figures of an unsuccessful search are shown
        // too.
        if (request.stats) WriteStats(err, stats);
        if (!level) {
            err << "tessel-gen: no level could be made from " << id << " in " << stats.iterations
                << " attempts\n";
            status = GenCommand::EXIT_FAILED;
            // Moves on to the next seed, so a --count run can print fewer lines than N; the exit
            // code and the error stream tell of the gap.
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
        // Placed after the playability test, so a rating is written just for a level that is also
        // printed.
        if (request.stats)
            WriteRating(err, DifficultyRating::Rate(*level, request.mode == Mode::ROTATION));
        // An indent of -1 puts the JSON on one line, as --count promises; a single level gets the
        // indented layout of a level file.
        out << level->ToText(lines ? -1 : LevelProperties::FILE_INDENT) << '\n';
    }
    return status;
}

}  // namespace

// The limits and starting values are spelled out by hand here, so a change to the ranges in Parse
// or to the default parameters has to be copied into this text.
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
           "  --pieces MIN-MAX  --sizes MIN-MAX  --rotated MIN-MAX (0..15)\n"
           "A value may also follow its option after '=' (--seed=7).\n"
           "  --version        print the version of this build\n"
           "  --help           show this text\n";
}

int GenCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    engine::IFileSystem& files, std::string_view version) {
    Request request;
    try {
        // Parsing finishes before anything is written to the output, which keeps the output empty
        // when the command line is refused.
        request = Parse(args);
    } catch (const OptionError& e) {
        err << "tessel-gen: " << e.message << '\n' << Usage();
        return EXIT_USAGE;
    }
    // Comes before help, so a request with both set prints the version.
    if (request.version) {
        out << "tessel-gen " << version << '\n';
        return EXIT_OK;
    }
    if (request.help) {
        out << Usage();
        return EXIT_OK;
    }
    if (request.check) return Check(request, out, files);
    if (request.rate) return Rate(request, out, err, files);
    return Generate(request, out, err);
}

}  // namespace tessel
