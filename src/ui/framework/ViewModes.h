#pragma once

#include <string_view>

namespace tessel {

// When the screen and popup managers make and free a view, shared by screens and popups (each
// names them as its own CreationMode and DestructionMode).
enum class ViewCreationMode {
    ON_INIT = 0,
    ON_INIT_OR_LEVEL_UNLOADED = 1,
    ON_LEVEL_LOADED = 2,
    ON_LEVEL_UNLOADED = 3,
    ON_SHOW = 4,
};
enum class ViewDestructionMode {
    ON_QUIT = 0,
    ON_LEVEL_LOADED = 1,
    ON_LEVEL_UNLOADED = 2,
    ON_HIDE = 3,
};

// The words of the "create" and "destroy" members of the screen and popup lists. Words match
// after NormalizedString, so "ON_INIT", "on-init" and "OnInit" are one word. Anything unknown or
// empty is the first mode.
namespace view_modes {
ViewCreationMode ParseCreationWord(std::string_view word);
ViewDestructionMode ParseDestructionWord(std::string_view word);
}  // namespace view_modes

}  // namespace tessel
