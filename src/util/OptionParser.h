#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

// A command line that cannot be run: the reason, for the program to print with its usage.
struct OptionError {
    std::string message;
};

// The command-line reader both programs share (tessel and tessel-gen). A program lists its
// options, each a flag or an option with a value, and what each does; Parse then walks the
// arguments in order and calls them. An argument beginning with "-" is an option; its value is
// the next argument (even one beginning with "-", so "--seed -1" works) or follows "=" in the
// same one ("--frames=10"). The reader itself refuses, with a fixed reason:
//   an unknown option              unknown option '--fly'
//   an option given twice          --seed is given twice (a slip in a script: which one counts?)
//   a missing or empty value       --frames needs a value, --data-dir needs a non-empty value
//   a value given to a flag        --headless takes no value
//   an argument that is no option  unknown option 'level.json' (unless the program takes operands)
// An option's handler refuses its value by throwing OptionError.
class OptionParser {
public:
    using FlagHandler = std::function<void()>;
    using ValueHandler = std::function<void(const std::string& value)>;

    OptionParser& Flag(std::string name, FlagHandler handler);
    OptionParser& Value(std::string name, ValueHandler handler);
    // Another spelling of an option; both count as the same one ("-h" for "--help").
    OptionParser& Alias(std::string alias, const std::string& name);
    // "--help" (and "-h") and "--version", as every program has them.
    OptionParser& HelpAndVersion(bool& help, bool& version);
    // What to do with the arguments that are not options, in order.
    OptionParser& Operands(ValueHandler handler);

    // The reason the command line cannot be run, or nothing when every argument was taken.
    // A reason thrown by a handler ends the walk there.
    std::optional<std::string> Parse(const std::vector<std::string>& args) const;

    // The whole text as a whole number from `min` to `max`; nothing otherwise.
    static std::optional<int64_t> WholeNumber(std::string_view text, int64_t min, int64_t max);

private:
    struct Option {
        bool takesValue = false;
        FlagHandler flag;
        ValueHandler value;
    };
    std::map<std::string, Option, std::less<>> m_options;
    std::map<std::string, std::string, std::less<>> m_aliases;
    ValueHandler m_operands;
};

}  // namespace tessel
