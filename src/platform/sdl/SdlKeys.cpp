/*
 * Translates SDL key codes to the engine's keys without keeping state: letters, digits and F1 to
 * F12 by their distance from the first of their run, the others through a switch that may fold
 * several codes into one key.
 */
#include "platform/sdl/SdlKeys.h"

#include <SDL.h>

namespace platform {

using engine::Key;

Key KeyFromSdl(int32_t keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        // Needs the engine's letters to be consecutive: SDLK_c lies two past SDLK_a and gives
        // Key::A + 2. Shift does not matter, as SDL's letter codes are the same with it held.
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    }
    if (keycode >= SDLK_0 && keycode <= SDLK_9) {
        // Needs NUM_0 to NUM_9 in a row too. Keypad digits have codes of their own and end as
        // UNKNOWN.
        return static_cast<Key>(static_cast<int>(Key::NUM_0) + (keycode - SDLK_0));
    }
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
    }
    switch (keycode) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the device's back key
            return Key::ESCAPE;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return Key::RETURN;
        case SDLK_SPACE:
            return Key::SPACE;
        case SDLK_BACKSPACE:
            return Key::BACKSPACE;
        case SDLK_DELETE:
            return Key::DELETE;
        case SDLK_TAB:
            return Key::TAB;
        case SDLK_LEFT:
            return Key::LEFT;
        case SDLK_RIGHT:
            return Key::RIGHT;
        case SDLK_UP:
            return Key::UP;
        case SDLK_DOWN:
            return Key::DOWN;
        case SDLK_HOME:
            return Key::HOME;
        case SDLK_END:
            return Key::END;
        case SDLK_PAGEUP:
            return Key::PAGE_UP;
        case SDLK_PAGEDOWN:
            return Key::PAGE_DOWN;
        case SDLK_LSHIFT:
            return Key::LEFT_SHIFT;
        case SDLK_RSHIFT:
            return Key::RIGHT_SHIFT;
        case SDLK_LCTRL:
            return Key::LEFT_CONTROL;
        case SDLK_RCTRL:
            return Key::RIGHT_CONTROL;
        case SDLK_LALT:
            return Key::LEFT_ALT;
        case SDLK_RALT:
            return Key::RIGHT_ALT;
        default:
            return Key::UNKNOWN;
    }
}

}  // namespace platform
