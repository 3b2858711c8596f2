/*
 * Registration calls fill a table of options, a table of aliases and an operand handler; Parse
 * then looks each argument up there and runs its handler at once. A refusal inside Parse travels
 * as an OptionError and comes back as its message, but handlers already called are not undone.
 * WholeNumber uses none of this state.
 */
#include "util/OptionParser.h"

#include <charconv>
#include <set>
#include <utility>

namespace tessel {

OptionParser& OptionParser::Flag(std::string name, FlagHandler handler) {
    // Registering a name again replaces the earlier entry. takesValue decides which handler Parse
    // calls, so the other can stay null.
    m_options[std::move(name)] = Option{false, std::move(handler), nullptr};
    return *this;
}

OptionParser& OptionParser::Value(std::string name, ValueHandler handler) {
    m_options[std::move(name)] = Option{true, nullptr, std::move(handler)};
    return *this;
}

OptionParser& OptionParser::Alias(std::string alias, const std::string& name) {
    m_aliases[std::move(alias)] = name;
    return *this;
}

OptionParser& OptionParser::HelpAndVersion(bool& help, bool& version) {
    // Both handlers capture by reference, so the two bools must outlive every Parse call on this
    // parser.
    Flag("--help", [&help] { help = true; });
    Alias("-h", "--help");
    return Flag("--version", [&version] { version = true; });
}

OptionParser& OptionParser::Operands(ValueHandler handler) {
    m_operands = std::move(handler);
    return *this;
}

std::optional<std::string> OptionParser::Parse(const std::vector<std::string>& args) const {
    std::set<std::string> seen;
    bool operandsOnly = false;  // after "--", as every command line tool takes it
    try {
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg == "--" && !operandsOnly) {
                operandsOnly = true;
                continue;
            }
            if (operandsOnly || arg.empty() || arg[0] != '-') {
                if (!m_operands) throw OptionError{"unknown option '" + arg + "'"};
                m_operands(arg);
                continue;
            }
            std::string name = arg;
            std::optional<std::string> inlineValue;
            // Only long options split, at the first "=": "--out=a=b" gives the name "--out" and
            // the value "a=b", while "-o=a" is looked up whole.
            if (arg.rfind("--", 0) == 0) {
                if (const size_t eq = arg.find('='); eq != std::string::npos) {
                    inlineValue = arg.substr(eq + 1);
                    name.resize(eq);
                }
            }
            if (const auto alias = m_aliases.find(name); alias != m_aliases.end())
                name = alias->second;
            const auto option = m_options.find(name);
            if (option == m_options.end()) throw OptionError{"unknown option '" + arg + "'"};
            if (!seen.insert(name).second) throw OptionError{name + " is given twice"};
            if (!option->second.takesValue) {
                if (inlineValue) throw OptionError{name + " takes no value"};
                option->second.flag();
                continue;
            }
            if (!inlineValue && i + 1 >= args.size()) throw OptionError{name + " needs a value"};
            // Taking the next argument also advances i, so the loop never reads that value as an
            // option.
            const std::string& value = inlineValue ? *inlineValue : args[++i];
            if (value.empty()) throw OptionError{name + " needs a non-empty value"};
            option->second.value(value);
        }
    } catch (const OptionError& error) {
        return error.message;
    }
    return std::nullopt;
}

std::optional<int64_t> OptionParser::WholeNumber(std::string_view text, int64_t min, int64_t max) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use: "12x" yields 12 with end before the
    // x, so the end check refuses it.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min ||
        value > max)
        return std::nullopt;
    return value;
}

}  // namespace tessel
