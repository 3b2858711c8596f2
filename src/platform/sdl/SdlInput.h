#pragma once

#include <cstdint>

#include "engine/FrontEnd.h"
#include "engine/Input.h"

struct SDL_Window;

namespace platform {

class SdlRenderer;

// Reads SDL's events into the engine's input frame: the mouse, or the first finger on a touch
// screen, as the pointer in canvas units; keys; typed text; the wheel; minimise and restore as
// pause changes; closing the window as a quit. F11 also toggles full screen.
class SdlInput final : public engine::IInputSource {
public:
    SdlInput(SDL_Window* window, SdlRenderer& renderer);
    bool Poll(engine::InputFrame& frame) override;

private:
    engine::Vector2 FromWindow(float x, float y) const;  // window coordinates -> canvas
    void ToggleFullScreen();

    SDL_Window* m_window;
    SdlRenderer& m_renderer;
    int64_t m_finger = -1;  // the finger acting as the pointer
    int m_touchCount = 0;
    engine::Vector2 m_last;  // where the pointer was last seen, for leaving the window
    bool m_paused = false;
};

}  // namespace platform
