/*
 * Drains SDL's event queue on each Poll and turns what it finds into entries of the engine's input
 * frame. Mouse and finger positions alike pass through FromWindow, which reaches canvas units by
 * way of the renderer's letterbox, and then AddPointer. Who holds the pointer, which buttons are
 * down, the finger count and the pause state are members, so they carry over from one Poll to the
 * next. Window events also steer the renderer: each one invalidates it, and a size change renews
 * the letterbox that later events in the same loop are mapped with.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SdlRenderer.h"

namespace platform {

using engine::PointerSample;

namespace {

// Keys that repeat while held, for editing text; every other key acts once per press.
bool Repeats(engine::Key key) {
    using engine::Key;
    return key == Key::BACKSPACE || key == Key::DELETE || key == Key::LEFT || key == Key::RIGHT;
}

// A touch pad reports fingers too, in its own coordinates; only screens are pointers.
bool OnScreen(SDL_TouchID touch) {
    // Only the two indirect kinds are ruled out, so a device SDL cannot classify counts as a
    // screen.
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(touch);
    return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE && type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

}  // namespace

SdlInput::SdlInput(SDL_Window* window, SdlRenderer& renderer)
    : m_window(window), m_renderer(renderer) {
    // Fingers are read as fingers, the mouse as the mouse; neither is echoed as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL sends SDL_TEXTINPUT only while text input is on; without this frame.text would stay
    // empty on a platform that does not start it by itself.
    SDL_StartTextInput();
}

engine::Vector2 SdlInput::FromWindow(float x, float y) const {
    // Mouse coordinates are in window points; the renderer may draw in more pixels (HiDPI).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    const engine::Rect vp = m_renderer.GetLetterbox().Viewport();
    // The viewport plus the same bar on either side gives the whole output in pixels, which holds
    // only while the letterbox centres the canvas. A viewport 1600 wide at x 160 means 1920; in a
    // window of 960 points sx is then 2, and a mouse at x 500 maps from pixel 1000.
    const float outW = vp.width + vp.x * 2, outH = vp.height + vp.y * 2;
    const float sx = ww > 0 ? outW / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? outH / static_cast<float>(wh) : 1.0f;
    return m_renderer.GetLetterbox().WindowToCanvas({x * sx, y * sy});
}

void SdlInput::ToggleFullScreen() {
    // The window's own flags are asked, not a member, so the toggle stays right when something
    // else changed the mode. The mask shares a bit with SDL_WINDOW_FULLSCREEN, so either kind of
    // full screen counts.
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Keeps m_last in step with every sample, because a window-leave event brings no position of its
// own.
void SdlInput::AddPointer(engine::InputFrame& frame, PointerSample::Type type, engine::Vector2 at,
                          int button) {
    frame.pointer.push_back({type, at, button});
    m_last = at;
}

// Returns false once SDL_QUIT was seen, but still empties the queue first, so input that came with
// the quit reaches the frame.
bool SdlInput::Poll(engine::InputFrame& frame) {
    using Type = PointerSample::Type;
    bool open = true;
    SDL_Event e;
    // The side buttons (back, forward) are not a click.
    auto button = [](Uint8 b) {
        // SDL numbers the middle button before the right one, so the engine's order (left 0, right
        // 1, middle 2) needs a mapping rather than an offset.
        return b == SDL_BUTTON_LEFT     ? 0
               : b == SDL_BUTTON_RIGHT  ? 1
               : b == SDL_BUTTON_MIDDLE ? 2
                                        : -1;
    };
    auto pause = [&](bool paused) {
        // Only a real change is reported: maximising a window that was never minimised asks for
        // pause(false) and leaves the frame alone. Minimised and restored within one Poll, the
        // frame ends with pauseChanged true and paused false.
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
            case SDL_KEYDOWN: {
                const SDL_Keycode sym = e.key.keysym.sym;
                const bool isReturn = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
                if (isReturn && (e.key.keysym.mod & KMOD_ALT) != 0) {
                    // A held Alt+Return repeats, and without this check the window would flip back
                    // and forth.
                    if (!e.key.repeat) ToggleFullScreen();
                    // The press is kept from the engine, so its release must be too, or the engine
                    // would see a key go up that never went down.
                    m_swallowReturnUp = true;
                    break;
                }
                const engine::Key k = KeyFromSdl(sym);
                if (e.key.repeat && !Repeats(k)) break;
                if (sym == SDLK_F11 && !e.key.repeat) ToggleFullScreen();
                if (k != engine::Key::UNKNOWN) frame.keysDown.push_back(k);
                break;
            }
            case SDL_KEYUP: {
                const SDL_Keycode sym = e.key.keysym.sym;
                // Alt is not checked here, since it may be let go before Return.
                if (m_swallowReturnUp && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) {
                    m_swallowReturnUp = false;
                    break;
                }
                if (const engine::Key k = KeyFromSdl(sym); k != engine::Key::UNKNOWN) {
                    frame.keysUp.push_back(k);
                }
                break;
            }
            case SDL_TEXTINPUT:
                // Appended, as one Poll can meet several text events.
                frame.text += e.text.text;
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || m_finger >= 0) break;
                AddPointer(
                    frame, Type::MOVE,
                    FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID || m_finger >= 0) break;
                const int b = button(e.button.button);
                // Must come before the shifts below: shifting by -1 is undefined.
                if (b < 0) break;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (down) {
                    m_mouseButtons |= 1u << b;
                } else {
                    m_mouseButtons &= ~(1u << b);
                }
                AddPointer(
                    frame, down ? Type::DOWN : Type::UP,
                    FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), b);
                break;
            }
            case SDL_MOUSEWHEEL:
                frame.scrollDelta += e.wheel.preciseY;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!OnScreen(e.tfinger.touchId)) break;
                int ww = 1, wh = 1;
                SDL_GetWindowSize(m_window, &ww, &wh);
                // SDL gives finger positions as fractions of the window, while FromWindow expects
                // points: 0.5 in a window 960 wide becomes 480.
                const engine::Vector2 at = FromWindow(e.tfinger.x * ww, e.tfinger.y * wh);
                if (e.type == SDL_FINGERDOWN) {
                    // Counts every finger on the screen, including those that do not become the
                    // pointer.
                    ++m_touchCount;
                    // Only a landing finger can take the pointer; when the first one lifts, others
                    // already down do not inherit it.
                    if (m_finger < 0 && m_mouseButtons == 0) {
                        m_finger = e.tfinger.fingerId;
                        AddPointer(frame, Type::DOWN, at);
                    }
                } else if (e.type == SDL_FINGERUP) {
                    // Held at zero, so a release whose press was never counted cannot push the
                    // count negative.
                    m_touchCount = m_touchCount > 0 ? m_touchCount - 1 : 0;
                    if (e.tfinger.fingerId == m_finger) {
                        m_finger = -1;
                        AddPointer(frame, Type::UP, at);
                        // A lifted finger hovers nowhere, unlike a mouse, so LEAVE follows. UP
                        // goes first, while the pointer still counts as being there.
                        AddPointer(frame, Type::LEAVE, at);
                    }
                } else if (e.tfinger.fingerId == m_finger) {
                    AddPointer(frame, Type::MOVE, at);
                }
                break;
            }
            case SDL_WINDOWEVENT:
                // Shown, exposed, resized, restored: the window's pixels may be gone.
                m_renderer.Invalidate();
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        pause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:  // a maximised window comes back as this
                        pause(false);
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        // The mouse leaving the window says nothing about a finger that holds the
                        // pointer.
                        if (m_finger < 0) AddPointer(frame, Type::LEAVE, m_last);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // A release made in another window never comes back here; a held
                        // button must not keep the touch screen from the pointer for good.
                        m_mouseButtons = 0;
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
    // A level rather than an event, so it is written on every Poll even when no finger moved.
    frame.touchCount = m_touchCount;
    if (!open) frame.quitRequested = true;
    return open;
}

}  // namespace platform
