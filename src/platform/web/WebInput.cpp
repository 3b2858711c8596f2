/*
 * Collects the browser's DOM events into m_next, the input frame being built, until Poll hands it
 * over. The free handlers translate Emscripten's events and call back into the WebInput registered
 * as their user pointer; Touch and Mouse then merge both devices into a single pointer through
 * Add. Whichever device is pressed first owns the pointer: a held finger silences the mouse, and a
 * held mouse button keeps a finger from taking over.
 */
#include "platform/web/WebInput.h"

#include <emscripten/html5.h>

#include "platform/web/WebRenderer.h"

namespace platform {

using Type = engine::PointerSample::Type;

namespace {
constexpr const char* INPUT_TARGET = "#canvas";
enum { DOWN = 0, MOVE = 1, UP = 2, CANCEL = 3 };

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* e, void* user) {
    auto* input = static_cast<WebInput*>(user);
    const int type = eventType == EMSCRIPTEN_EVENT_TOUCHSTART  ? DOWN
                     : eventType == EMSCRIPTEN_EVENT_TOUCHMOVE ? MOVE
                     : eventType == EMSCRIPTEN_EVENT_TOUCHEND  ? UP
                                                               : CANCEL;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that only rest on the screen; without this check they would
        // be reported again with each event of another finger.
        if (!t.isChanged) continue;
        input->Touch(type, static_cast<int>(t.identifier), static_cast<float>(t.targetX),
                     static_cast<float>(t.targetY));
    }
    return EM_TRUE;  // no scrolling, zooming, nor mouse events made up from the touch
}

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* e, void* user) {
    auto* input = static_cast<WebInput*>(user);
    const int type = eventType == EMSCRIPTEN_EVENT_MOUSEDOWN    ? DOWN
                     : eventType == EMSCRIPTEN_EVENT_MOUSEUP    ? UP
                     : eventType == EMSCRIPTEN_EVENT_MOUSELEAVE ? CANCEL
                                                                : MOVE;
    input->Mouse(type, e->button, static_cast<float>(e->targetX), static_cast<float>(e->targetY));
    // Only a press is claimed from the browser; moves, releases and leaving keep their default
    // handling.
    return type == DOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user) {
    // A hundred pixels count as one step, while other delta modes are used as they are. The sign
    // turns because DOM deltas grow downwards: 250 pixels down becomes -2.5 steps.
    const double lines = e->deltaMode == DOM_DELTA_PIXEL ? e->deltaY / 100.0 : e->deltaY;
    static_cast<WebInput*>(user)->Wheel(static_cast<float>(-lines));
    return EM_TRUE;
}

EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* e, void* user) {
    // The keys the game reads on a phone's or a laptop's browser: back (Escape) and Return.
    engine::Key key = engine::Key::UNKNOWN;
    const std::string code = e->code;
    if (code == "Escape" || code == "BrowserBack") key = engine::Key::ESCAPE;
    if (code == "Enter" || code == "NumpadEnter") key = engine::Key::RETURN;
    if (code == "Space") key = engine::Key::SPACE;
    // Keys the game does not read stay with the browser, and the repeats of a held key are
    // dropped, so one press gives one entry.
    if (key == engine::Key::UNKNOWN || e->repeat) return EM_FALSE;
    static_cast<WebInput*>(user)->Key(eventType == EMSCRIPTEN_EVENT_KEYDOWN, key);
    return EM_TRUE;
}
}  // namespace

// The handlers keep this as a raw pointer, so the object must not move while they are set. Keys
// are listened for on the window, since a canvas does not normally hold the keyboard focus.
WebInput::WebInput(WebRenderer& renderer) : m_renderer(renderer) {
    emscripten_set_touchstart_callback(INPUT_TARGET, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(INPUT_TARGET, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(INPUT_TARGET, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(INPUT_TARGET, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(INPUT_TARGET, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(INPUT_TARGET, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(INPUT_TARGET, this, EM_TRUE, OnMouse);
    emscripten_set_mouseleave_callback(INPUT_TARGET, this, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(INPUT_TARGET, this, EM_TRUE, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
}

WebInput::~WebInput() {
    // This removes the handlers set through html5.h anywhere in the program, not just the ones
    // from this constructor.
    emscripten_html5_remove_all_event_listeners();
}

// With a ratio of 2, a touch at CSS (100, 50) is window pixel (200, 100), which the letterbox then
// maps to canvas units.
engine::Vector2 WebInput::ToCanvas(float cssX, float cssY) const {
    return m_renderer.GetLetterbox().WindowToCanvas({cssX * m_ratio, cssY * m_ratio});
}

void WebInput::Add(Type type, engine::Vector2 at, int button) {
    m_next.pointer.push_back({type, at, button});
    m_last = at;
}

void WebInput::Touch(int type, int id, float x, float y) {
    const engine::Vector2 at = ToCanvas(x, y);
    if (type == DOWN) {
        ++m_touchCount;
        // A later finger is counted but never becomes the pointer, even if it stays down after the
        // first one lifts.
        if (m_finger < 0 && m_mouseButtons == 0) {
            m_finger = id;
            Add(Type::DOWN, at);
        }
    } else if (type == MOVE) {
        if (id == m_finger) Add(Type::MOVE, at);
    } else {
        // SetHidden may have zeroed the count while fingers were down, so an end arriving later
        // must not take it below zero.
        m_touchCount = m_touchCount > 0 ? m_touchCount - 1 : 0;
        if (id == m_finger) {
            m_finger = -1;
            // The release comes first, at the finger's last place, then the leave, because a
            // lifted finger hovers over nothing.
            Add(Type::UP, at);
            Add(Type::LEAVE, at);
        }
    }
}

void WebInput::Mouse(int type, int button, float x, float y) {
    if (m_finger >= 0) return;
    // DOM buttons: 0 main, 1 middle, 2 secondary; the engine's: 0 left, 1 right, 2 middle.
    const int b = button == 0 ? 0 : button == 2 ? 1 : button == 1 ? 2 : -1;
    const engine::Vector2 at = ToCanvas(x, y);
    if (type == MOVE) {
        Add(Type::MOVE, at);
    } else if (type == CANCEL) {
        // The leave is placed at the last position recorded by Add, not at the event's own.
        Add(Type::LEAVE, m_last);
    } else if (b >= 0) {
        if (type == DOWN) {
            // One bit for each engine button: the DOM's secondary button 2 becomes b = 1 and sets
            // bit value 2.
            m_mouseButtons |= 1u << b;
        } else {
            if ((m_mouseButtons & (1u << b)) == 0) return;  // pressed outside the canvas
            m_mouseButtons &= ~(1u << b);
        }
        Add(type == DOWN ? Type::DOWN : Type::UP, at, b);
    }
}

void WebInput::Key(bool down, engine::Key key) {
    (down ? m_next.keysDown : m_next.keysUp).push_back(key);
}

void WebInput::SetHidden(bool hidden) {
    if (hidden == m_hidden) return;
    m_hidden = hidden;
    m_next.pauseChanged = true;
    m_next.paused = hidden;
    if (hidden) {
        // Fingers lifted while the page was away never come back as events.
        m_finger = -1;
        m_touchCount = 0;
        m_mouseButtons = 0;
    }
}

bool WebInput::Poll(engine::InputFrame& frame) {
    frame = std::move(m_next);
    // A moved-from frame has no guaranteed contents, so it is cleared before new events are added.
    m_next.Clear();
    // The count is a state rather than an event, so it is filled in at each poll even when nothing
    // new arrived.
    frame.touchCount = m_touchCount;
    return true;
}

}  // namespace platform
