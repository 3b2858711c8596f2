/*
 * Turns the words of the screen and popup lists into creation and destruction modes. Each parser
 * hands its own word table to Lookup and casts the number it gets back to its enum, so the numbers
 * must follow the enumerator values in the header.
 */
#include "ui/framework/ViewModes.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "util/Utils.h"

namespace tessel::view_modes {

namespace {

using Table = std::initializer_list<std::pair<const char*, int>>;

// Scans the table in order and returns the number of the first match. The table's backing array
// lives only as long as the call, so it must not be stored.
int Lookup(std::string_view word, Table table) {
    const std::string normalized = Utils::NormalizedString(word);
    for (const auto& [w, mode] : table) {
        // The left side is a std::string, so this compares text, not pointers. Only the input is
        // normalized: a table word must already be in normalized form or it can never match.
        if (normalized == w) return mode;
    }
    // Zero is ON_INIT for creation and ON_QUIT for destruction, so a misspelt word gets that mode
    // with no warning.
    return 0;
}

}  // namespace

// Several words share a mode: "levelstarted" gives ON_LEVEL_LOADED just as "levelloaded" does.
ViewCreationMode ParseCreationWord(std::string_view word) {
    return static_cast<ViewCreationMode>(Lookup(word, {{"init", 0},
                                                       {"oninit", 0},
                                                       {"initorlevelunloaded", 1},
                                                       {"oninitorlevelunloaded", 1},
                                                       {"initorunload", 1},
                                                       {"levelloaded", 2},
                                                       {"onlevelloaded", 2},
                                                       {"levelstarted", 2},
                                                       {"onlevelstarted", 2},
                                                       {"levelunloaded", 3},
                                                       {"onlevelunloaded", 3},
                                                       {"levelended", 3},
                                                       {"onlevelended", 3},
                                                       {"show", 4},
                                                       {"onshow", 4}}));
}

// The numbers differ from the creation table: "levelloaded" is 1 here but 2 there, so rows can't
// be copied across.
ViewDestructionMode ParseDestructionWord(std::string_view word) {
    return static_cast<ViewDestructionMode>(Lookup(word, {{"never", 0},
                                                          {"none", 0},
                                                          {"quit", 0},
                                                          {"onquit", 0},
                                                          {"levelloaded", 1},
                                                          {"onlevelloaded", 1},
                                                          {"levelstarted", 1},
                                                          {"onlevelstarted", 1},
                                                          {"levelunloaded", 2},
                                                          {"onlevelunloaded", 2},
                                                          {"levelended", 2},
                                                          {"onlevelended", 2},
                                                          {"hide", 3},
                                                          {"onhide", 3}}));
}

}  // namespace tessel::view_modes
