/*
 * Checks command-line parsing from arguments to stored values. Each parsing case builds a fresh
 * Program, whose callbacks keep what the parser hands them, then runs Parse once. Parse gives an
 * empty optional on success or the text of the first refusal, so a case compares that and, where
 * it matters, the stored fields. The integer reader is also tested on its own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "util/OptionParser.h"

namespace {

using tessel::OptionError;
using tessel::OptionParser;

// A small program: two flags, two options with values, and operands.
struct Program {
    bool quiet = false, help = false, version = false;
    std::string name;
    std::optional<int64_t> count;
    std::vector<std::string> operands;
    OptionParser options;

    // The callbacks capture this, so a Program must stay where it was built: a copy or move would
    // leave them writing to the old object.
    explicit Program(bool takesOperands) {
        options.HelpAndVersion(help, version)
            .Flag("--quiet", [this] { quiet = true; })
            .Value("--name", [this](const std::string& v) { name = v; })
            .Value("--count", [this](const std::string& v) {
                // An empty result means text that is no whole number or a number outside the
                // bounds. The thrown OptionError comes back from Parse as its reason, so '1x' and
                // '11' are refused alike.
                count = OptionParser::WholeNumber(v, -5, 10);
                if (!count) throw OptionError{"--count takes -5 to 10, not '" + v + "'"};
            });
        if (takesOperands)
            options.Operands([this](const std::string& v) { operands.push_back(v); });
    }
};

TEST(OptionParser, ValuesComeSeparatelyOrAfterAnEqualsSignAndOperandsInOrder) {
    Program p(true);
    // The split is at the first equals sign, so --name=x=y gives x=y. The empty argument is kept
    // as an operand.
    EXPECT_EQ(p.options.Parse({"a", "--name=x=y", "--count", "-3", "", "-h", "b", "--quiet"}),
              std::nullopt);
    EXPECT_EQ(p.name, "x=y");
    EXPECT_EQ(p.count, -3) << "a value may begin with a minus";
    EXPECT_TRUE(p.quiet);
    EXPECT_TRUE(p.help);
    EXPECT_FALSE(p.version);
    EXPECT_EQ(p.operands, (std::vector<std::string>{"a", "", "b"}));
}

TEST(OptionParser, WrongCommandLinesAreRefusedWithTheReason) {
    const struct {
        std::vector<std::string> args;
        bool operands;
        const char* reason;
    } CASES[] = {
        {{"--fly"}, true, "unknown option '--fly'"},
        {{"--fly=3"}, true, "unknown option '--fly=3'"},
        {{"-"}, true, "unknown option '-'"},
        {{"file.json"}, false, "unknown option 'file.json'"},
        {{"--quiet", "--quiet"}, true, "--quiet is given twice"},
        {{"--count", "1", "--count=2"}, true, "--count is given twice"},
        {{"--help", "-h"}, true, "--help is given twice"},
        {{"--name"}, true, "--name needs a value"},
        {{"--name="}, true, "--name needs a non-empty value"},
        {{"--name", ""}, true, "--name needs a non-empty value"},
        {{"--quiet=yes"}, true, "--quiet takes no value"},
        {{"--version=2"}, true, "--version takes no value"},
        {{"--count", "11"}, true, "--count takes -5 to 10, not '11'"},
        {{"--count", "1x"}, true, "--count takes -5 to 10, not '1x'"},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.args.front());
        Program p(c.operands);
        EXPECT_EQ(p.options.Parse(c.args), std::optional<std::string>(c.reason));
    }
}

TEST(OptionParser, AReasonStopsTheWalkWhereItIsFound) {
    Program p(true);
    // 99 is above 10, so its callback throws. The flag before it stays set, as nothing is rolled
    // back, and the --name after it is not handled.
    EXPECT_TRUE(p.options.Parse({"--quiet", "--count", "99", "--name", "late"}));
    EXPECT_TRUE(p.quiet);
    EXPECT_EQ(p.name, "");
}

TEST(OptionParser, WholeNumbersAreTheWholeTextWithinTheBounds) {
    EXPECT_EQ(OptionParser::WholeNumber("0", 0, 0), 0);
    EXPECT_EQ(OptionParser::WholeNumber("-9223372036854775808", INT64_MIN, 0), INT64_MIN);
    // 9223372036854775808 is one past the largest int64_t, and 4 is well formed but above the
    // bound of 3.
    for (const char* bad : {"", " 1", "1 ", "+1", "0x1", "1.0", "9223372036854775808", "4"})
        EXPECT_EQ(OptionParser::WholeNumber(bad, 0, 3), std::nullopt) << bad;
}

}  // namespace
