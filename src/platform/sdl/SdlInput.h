#pragma once

#include <cstdint>

#include "engine/FrontEnd.h"
#include "engine/Input.h"

struct SDL_Window;

namespace platform {

class SdlRenderer;

// Reads SDL's events into the engine's input frame: the mouse, or the first finger on a touch
// screen, as the pointer in canvas units; keys; typed text; the wheel; minimise and restore as
// pause changes; closing the window as a quit. F11 and Alt+Enter toggle full screen.
//
// One pointer at a time: while a finger is the pointer the mouse is ignored, and a finger that
// lands while a mouse button is held does not take the pointer over. Touch pads (touches that
// are not on the screen) are left to the mouse events the system makes of them.
class SdlInput final : public engine::IInputSource {
public:
    SdlInput(SDL_Window* window, SdlRenderer& renderer);
    bool Poll(engine::InputFrame& frame) override;

private:
    engine::Vector2 FromWindow(float x, float y) const;  // window coordinates -> canvas
    void ToggleFullScreen();
    void AddPointer(engine::InputFrame& frame, engine::PointerSample::Type type, engine::Vector2 at,
                    int button = 0);

    SDL_Window* m_window;
    SdlRenderer& m_renderer;
    int64_t m_finger = -1;  // the finger acting as the pointer
    int m_touchCount = 0;
    unsigned m_mouseButtons = 0;     // mouse buttons held, one bit per engine button
    bool m_swallowReturnUp = false;  // Return went to the full-screen toggle
    engine::Vector2 m_last;          // where the pointer was last seen, for leaving the window
    bool m_paused = false;
};

}  // namespace platform
