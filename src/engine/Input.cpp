/*
 * Turns what the front end collected into the state that components query during a frame. The
 * engine polls the front end, merges scripted input with TakeInjected, then passes the result to
 * BeginFrame. Held keys and buttons persist across frames, while the down and up flags last for
 * one.
 */
#include "engine/Input.h"

namespace engine {

void Input::BeginFrame(const InputFrame& frame) {
    s_down.fill(false);
    s_up.fill(false);
    s_buttonsDown.fill(false);
    s_buttonsUp.fill(false);
    s_anyDown = !frame.keysDown.empty();
    for (Key k : frame.keysDown) {
        s_down[Index(k)] = true;
        s_held[Index(k)] = true;
    }
    // Releases run after presses, so a key tapped within one frame reports both down and up but
    // ends not held.
    for (Key k : frame.keysUp) {
        s_up[Index(k)] = true;
        s_held[Index(k)] = false;
    }
    for (const PointerSample& p : frame.pointer) {
        if (p.type == PointerSample::Type::LEAVE) {
            s_pointerPresent = false;
            continue;
        }
        s_pointerPresent = true;
        s_pointerPosition = p.position;
        // An unknown button still moves the pointer; the check guards the three-element arrays.
        if (!InRange(p.button)) continue;
        if (p.type == PointerSample::Type::DOWN) {
            s_buttons[p.button] = true;
            s_buttonsDown[p.button] = true;
        } else if (p.type == PointerSample::Type::UP) {
            s_buttons[p.button] = false;
            s_buttonsUp[p.button] = true;
        }
    }
    s_touchCount = frame.touchCount;
    s_scrollDelta = frame.scrollDelta;
    s_text = frame.text;
}

void Input::TakeInjected(InputFrame& frame) {
    frame.pointer.insert(frame.pointer.end(), s_injected.begin(), s_injected.end());
    s_injected.clear();
    if (s_injectedTouchCount >= 0) frame.touchCount = s_injectedTouchCount;
    // -1 means no override, so a replacement lasts one frame.
    s_injectedTouchCount = -1;
    frame.scrollDelta += s_injectedScroll;
    s_injectedScroll = 0.0f;
}

void Input::Reset() {
    s_injected.clear();
    s_injectedTouchCount = -1;
    s_injectedScroll = 0.0f;
    s_held.fill(false);
    s_down.fill(false);
    s_up.fill(false);
    s_anyDown = false;
    s_pointerPosition = {};
    s_pointerPresent = false;
    s_buttons.fill(false);
    s_buttonsDown.fill(false);
    s_buttonsUp.fill(false);
    s_touchCount = 0;
    s_scrollDelta = 0.0f;
    s_text.clear();
}

}  // namespace engine
