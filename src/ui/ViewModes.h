#pragma once

#include <string_view>

namespace tessel {

// The words of the "create" and "destroy" members of the screen and popup lists, shared by
// screens and popups, whose mode enumerations have the same enumerators and values:
//
//   create:  0 on init, 1 on init or level unloaded, 2 on level loaded, 3 on level unloaded,
//            4 on show
//   destroy: 0 on quit, 1 on level loaded, 2 on level unloaded, 3 on hide
//
// Words match after NormalizedString, so "ON_INIT", "on-init" and "OnInit" are one word.
// Anything unknown or empty is 0.
namespace view_modes {
int ParseCreationWord(std::string_view word);
int ParseDestructionWord(std::string_view word);
}  // namespace view_modes

}  // namespace tessel
