#pragma once

#include <array>
#include <span>
#include <string>

#include "util/Format.h"

namespace tessel {

// Texts of the menus by string identifier, in the player's language.
class MenuText {
public:
    // The identifier's text; the identifier itself when the table lacks it, so a missing
    // string shows up on screen instead of an empty label.
    static std::string Get(const std::string& id);
    static std::string FormatList(const std::string& id, std::span<const FormatArg> args);
    template <class... Args>
    static std::string Format(const std::string& id, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return FormatList(id, list);
    }
};

}  // namespace tessel
