#pragma once

#include <cstdint>

#include "engine/Input.h"

namespace platform {

// The engine's key for an SDL key code (SDL_Keycode); UNKNOWN for keys the game does not use.
engine::Key KeyFromSdl(int32_t keycode);

}  // namespace platform
