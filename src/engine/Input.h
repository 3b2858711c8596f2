#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class Key : uint16_t {
    UNKNOWN,
    ESCAPE,
    RETURN,
    SPACE,
    BACKSPACE,
    DELETE,
    TAB,
    LEFT,
    RIGHT,
    UP,
    DOWN,
    HOME,
    END,
    PAGE_UP,
    PAGE_DOWN,
    LEFT_SHIFT,
    RIGHT_SHIFT,
    LEFT_CONTROL,
    RIGHT_CONTROL,
    LEFT_ALT,
    RIGHT_ALT,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    NUM_0,
    NUM_1,
    NUM_2,
    NUM_3,
    NUM_4,
    NUM_5,
    NUM_6,
    NUM_7,
    NUM_8,
    NUM_9,
    COUNT
};

// One pointer happening, in canvas units (y up), in the order it occurred within the frame.
struct PointerSample {
    enum class Type { MOVE, DOWN, UP, LEAVE };
    Type type = Type::MOVE;
    Vector2 position;
    int button = 0;  // 0 left / first touch, 1 right, 2 middle
};

// Everything the front end saw since the previous frame.
struct InputFrame {
    std::vector<Key> keysDown;
    std::vector<Key> keysUp;
    std::vector<PointerSample> pointer;
    float scrollDelta = 0.0f;   // wheel steps, positive away from the user
    std::string text;           // typed text, UTF-8
    int touchCount = 0;         // fingers on the screen; 0 with a mouse
    bool pauseChanged = false;  // the application went to or came back from the background
    bool paused = false;
    bool quitRequested = false;

    void Clear() { *this = InputFrame(); }
};

// Keys and pointer as the components read them this frame.
class Input {
public:
    static bool GetKey(Key key) { return s_held[Index(key)]; }
    static bool GetKeyDown(Key key) { return s_down[Index(key)]; }
    static bool GetKeyUp(Key key) { return s_up[Index(key)]; }
    static bool AnyKeyDown() { return s_anyDown; }

    static Vector2 PointerPosition() { return s_pointerPosition; }
    static bool PointerPresent() { return s_pointerPresent; }
    static bool GetPointerButton(int button) { return InRange(button) && s_buttons[button]; }
    static bool GetPointerButtonDown(int button) {
        return InRange(button) && s_buttonsDown[button];
    }
    static bool GetPointerButtonUp(int button) { return InRange(button) && s_buttonsUp[button]; }
    static int TouchCount() { return s_touchCount; }
    static float ScrollDelta() { return s_scrollDelta; }
    static const std::string& TextTyped() { return s_text; }

    // Scripted pointer input from inside the game (a QA bot, a replay): queued samples join
    // the next frame's input after the front end's own, in both front ends alike. A touch count
    // >= 0 replaces the front end's for that frame.
    static void Inject(const PointerSample& sample) {
        s_injected.push_back(sample);
        if (s_injectionObserver) s_injectionObserver(sample);
    }
    // Sees every injected sample as it is queued: a tool that replays the bot's moves in
    // another front end records them here. Empty stops watching.
    static void SetInjectionObserver(std::function<void(const PointerSample&)> observer) {
        s_injectionObserver = std::move(observer);
    }
    static void InjectTouchCount(int count) { s_injectedTouchCount = count; }
    // Wheel steps for the next frame, added to the front end's own (positive away from the user).
    static void InjectScroll(float steps) { s_injectedScroll += steps; }
    // Called by the engine after polling the front end: moves the queued samples into `frame`.
    static void TakeInjected(InputFrame& frame);

    // Called by the engine once per frame with what the front end collected.
    static void BeginFrame(const InputFrame& frame);
    static void Reset();

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static bool InRange(int button) { return button >= 0 && button < 3; }

    static constexpr size_t KEY_COUNT = static_cast<size_t>(Key::COUNT);
    static inline std::array<bool, KEY_COUNT> s_held{};
    static inline std::array<bool, KEY_COUNT> s_down{};
    static inline std::array<bool, KEY_COUNT> s_up{};
    static inline bool s_anyDown = false;
    static inline Vector2 s_pointerPosition{};
    static inline bool s_pointerPresent = false;
    static inline std::array<bool, 3> s_buttons{};
    static inline std::array<bool, 3> s_buttonsDown{};
    static inline std::array<bool, 3> s_buttonsUp{};
    static inline int s_touchCount = 0;
    static inline float s_scrollDelta = 0.0f;
    static inline std::string s_text;
    static inline std::vector<PointerSample> s_injected;
    static inline int s_injectedTouchCount = -1;
    static inline float s_injectedScroll = 0.0f;
    static inline std::function<void(const PointerSample&)> s_injectionObserver;
};

}  // namespace engine
