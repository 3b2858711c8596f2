#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SdlRenderer.h"

namespace platform {

using engine::PointerSample;

SdlInput::SdlInput(SDL_Window* window, SdlRenderer& renderer)
    : m_window(window), m_renderer(renderer) {
    // Fingers are read as fingers, the mouse as the mouse; neither is echoed as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_StartTextInput();
}

engine::Vector2 SdlInput::FromWindow(float x, float y) const {
    // Mouse coordinates are in window points; the renderer may draw in more pixels (HiDPI).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    const engine::Rect vp = m_renderer.GetLetterbox().Viewport();
    const float outW = vp.width + vp.x * 2, outH = vp.height + vp.y * 2;
    const float sx = ww > 0 ? outW / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? outH / static_cast<float>(wh) : 1.0f;
    return m_renderer.GetLetterbox().WindowToCanvas({x * sx, y * sy});
}

void SdlInput::ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlInput::Poll(engine::InputFrame& frame) {
    bool open = true;
    SDL_Event e;
    auto button = [](Uint8 b) {
        return b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : 0;
    };
    auto pause = [&](bool paused) {
        if (paused == m_paused) return;
        m_paused = paused;
        frame.pauseChanged = true;
        frame.paused = paused;
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) ToggleFullScreen();
                if (const engine::Key k = KeyFromSdl(e.key.keysym.sym); k != engine::Key::UNKNOWN) {
                    frame.keysDown.push_back(k);
                }
                break;
            case SDL_KEYUP:
                if (const engine::Key k = KeyFromSdl(e.key.keysym.sym); k != engine::Key::UNKNOWN) {
                    frame.keysUp.push_back(k);
                }
                break;
            case SDL_TEXTINPUT:
                frame.text += e.text.text;
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                frame.pointer.push_back(
                    {PointerSample::Type::MOVE,
                     FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                     0});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                frame.pointer.push_back(
                    {e.type == SDL_MOUSEBUTTONDOWN ? PointerSample::Type::DOWN
                                                   : PointerSample::Type::UP,
                     FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                     button(e.button.button)});
                break;
            case SDL_MOUSEWHEEL:
                frame.scrollDelta += e.wheel.preciseY;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int ww = 1, wh = 1;
                SDL_GetWindowSize(m_window, &ww, &wh);
                const engine::Vector2 at = FromWindow(e.tfinger.x * ww, e.tfinger.y * wh);
                if (e.type == SDL_FINGERDOWN) {
                    ++m_touchCount;
                    if (m_finger < 0) {
                        m_finger = e.tfinger.fingerId;
                        frame.pointer.push_back({PointerSample::Type::DOWN, at, 0});
                    }
                } else if (e.type == SDL_FINGERUP) {
                    m_touchCount = m_touchCount > 0 ? m_touchCount - 1 : 0;
                    if (e.tfinger.fingerId == m_finger) {
                        m_finger = -1;
                        frame.pointer.push_back({PointerSample::Type::UP, at, 0});
                        frame.pointer.push_back({PointerSample::Type::LEAVE, at, 0});
                    }
                } else if (e.tfinger.fingerId == m_finger) {
                    frame.pointer.push_back({PointerSample::Type::MOVE, at, 0});
                }
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        pause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        pause(false);
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        frame.pointer.push_back({PointerSample::Type::LEAVE, m_last, 0});
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        m_renderer.UpdateLetterbox();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                pause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                pause(false);
                break;
            default:
                break;
        }
    }
    if (!frame.pointer.empty()) m_last = frame.pointer.back().position;
    frame.touchCount = m_touchCount;
    if (!open) frame.quitRequested = true;
    return open;
}

}  // namespace platform
