/*
 * Checks the translation from SDL keycodes to the engine's keys. A table pins chosen keys, and two
 * loops walk the letters and digits so that a gap or a swap inside those ranges is noticed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/SdlKeys.h"

namespace {

using engine::Key;

TEST(SdlKeys, MapsTheKeysTheGameUses) {
    // Several SDL keys may share one engine key: the Back button of a phone acts as Escape and the
    // keypad's Enter as Return. Keys without a counterpart, keycode 0 among them, give UNKNOWN.
    const struct {
        SDL_Keycode sdl;
        Key key;
    } CASES[] = {
        {SDLK_ESCAPE, Key::ESCAPE},
        {SDLK_AC_BACK, Key::ESCAPE},
        {SDLK_RETURN, Key::RETURN},
        {SDLK_KP_ENTER, Key::RETURN},
        {SDLK_SPACE, Key::SPACE},
        {SDLK_BACKSPACE, Key::BACKSPACE},
        {SDLK_DELETE, Key::DELETE},
        {SDLK_TAB, Key::TAB},
        {SDLK_LEFT, Key::LEFT},
        {SDLK_RIGHT, Key::RIGHT},
        {SDLK_UP, Key::UP},
        {SDLK_DOWN, Key::DOWN},
        {SDLK_HOME, Key::HOME},
        {SDLK_END, Key::END},
        {SDLK_PAGEUP, Key::PAGE_UP},
        {SDLK_PAGEDOWN, Key::PAGE_DOWN},
        {SDLK_LSHIFT, Key::LEFT_SHIFT},
        {SDLK_RCTRL, Key::RIGHT_CONTROL},
        {SDLK_a, Key::A},
        {SDLK_m, Key::M},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::NUM_0},
        {SDLK_9, Key::NUM_9},
        {SDLK_F1, Key::F1},
        {SDLK_F11, Key::F11},
        {SDLK_F12, Key::F12},
        {SDLK_CAPSLOCK, Key::UNKNOWN},
        {SDLK_KP_5, Key::UNKNOWN},
        {0, Key::UNKNOWN},
    };
    for (const auto& c : CASES) {
        EXPECT_EQ(platform::KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
    }
}

TEST(SdlKeys, EveryLetterAndDigitHasItsOwnKey) {
    // SDL's letter codes are consecutive, and the engine's must be too: c is two after a, so it
    // has to be Key::A + 2.
    for (SDL_Keycode k = SDLK_a; k <= SDLK_z; ++k) {
        EXPECT_EQ(static_cast<int>(platform::KeyFromSdl(k)),
                  static_cast<int>(Key::A) + (k - SDLK_a));
    }
    for (SDL_Keycode k = SDLK_0; k <= SDLK_9; ++k) {
        EXPECT_EQ(static_cast<int>(platform::KeyFromSdl(k)),
                  static_cast<int>(Key::NUM_0) + (k - SDLK_0));
    }
}

}  // namespace
