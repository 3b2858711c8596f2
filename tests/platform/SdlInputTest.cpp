/*
 * Exercises the path from SDL's event queue to the game's InputFrame. Helpers build raw events and
 * push them, and Poll drains them into a fresh frame, so events pushed between two polls land in
 * the same frame. The input source remembers things across frames, such as the last position, the
 * finger that owns the pointer, held buttons and the pause state, so the order of pushes and polls
 * within a test matters. Window pixels become canvas units through the renderer's letterbox.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using engine::InputFrame;
using engine::Key;
using engine::PointerSample;
using engine::Vector2;
using Type = PointerSample::Type;

// A 540 x 960 window of SDL's dummy video driver: half a canvas unit per pixel, no bars. Events
// are pushed into SDL's queue and read back through the input source as the game would.
class SdlInputTest : public testing::Test {
protected:
    void SetUp() override {
        // Override priority beats an SDL_VIDEODRIVER set in the environment, and the hint must be
        // in place before the video subsystem starts.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        m_window = SDL_CreateWindow("input", 0, 0, 540, 960, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(m_sdl, nullptr) << SDL_GetError();
        // Each of these three is handed the one before it, so they are built in this order and
        // released in reverse.
        m_fonts = std::make_unique<platform::SdlFonts>();
        m_renderer = std::make_unique<platform::SdlRenderer>(m_sdl, *m_fonts);
        m_input = std::make_unique<platform::SdlInput>(m_window, *m_renderer);
        // Creating the window queues events of its own; without the flush they would show up in
        // the first poll.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        m_input.reset();
        m_renderer.reset();
        m_fonts.reset();
        // The handles may be null here: a failed ASSERT in SetUp returns early, and TearDown runs
        // all the same.
        if (m_sdl) SDL_DestroyRenderer(m_sdl);
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

    // SDL returns 1 for a queued event, 0 for one that was filtered out and a negative number for
    // an error, so only 1 will do.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        // Zeroing leaves the mouse id at 0, a real mouse, and not the id SDL gives to mouse events
        // it makes from touches.
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(m_window);
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(m_window);
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    // Finger positions are fractions of the window with y down: (0.5, 0.25) is canvas (540, 1440).
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = SDL_GetWindowID(m_window);
        Push(e);
    }
    void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(m_window);
        e.window.event = event;
        Push(e);
    }
    // Only the keycode is filled in and the scancode stays zero, so a mapping by scancode would
    // not see these keys.
    void KeyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(m_window);
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        Push(e);
    }
    // Poll returns false when the game should close. A mismatch is recorded without stopping, so
    // the frame still reaches the caller.
    InputFrame Poll(bool expectOpen = true) {
        InputFrame frame;
        EXPECT_EQ(m_input->Poll(frame), expectOpen);
        return frame;
    }
    // SDL's desktop full-screen flag contains this bit too, so either kind of full screen counts.
    bool FullScreen() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0; }

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<platform::SdlFonts> m_fonts;
    std::unique_ptr<platform::SdlRenderer> m_renderer;
    std::unique_ptr<platform::SdlInput> m_input;
};

struct Expected {
    Type type;
    Vector2 at;
    // Left is 0, right 1 and middle 2, whereas SDL numbers them 1, 3 and 2.
    int button = 0;
};

void ExpectSamples(const InputFrame& frame, const std::vector<Expected>& expected) {
    // The sizes must match before the loop, which indexes both lists. A failure leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(frame.pointer.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frame.pointer[i].type, expected[i].type);
        EXPECT_NEAR(frame.pointer[i].position.x, expected[i].at.x, 0.01f);
        EXPECT_NEAR(frame.pointer[i].position.y, expected[i].at.y, 0.01f);
        EXPECT_EQ(frame.pointer[i].button, expected[i].button);
    }
}

TEST_F(SdlInputTest, MouseBecomesThePointerInCanvasUnitsWithYUp) {
    Mouse(SDL_MOUSEMOTION, 0, 0);
    // Canvas x is twice the pixel, and y is 1920 less twice the pixel: (270, 480) gives (540,
    // 960).
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    Mouse(SDL_MOUSEBUTTONUP, 270, 480);
    Mouse(SDL_MOUSEBUTTONDOWN, 540, 960, SDL_BUTTON_RIGHT);
    // A release is reported even though this button was never pressed; presses and releases are
    // not paired up.
    Mouse(SDL_MOUSEBUTTONUP, 540, 960, SDL_BUTTON_MIDDLE);
    // The side buttons (back, forward) are not the primary button.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_X1);
    Mouse(SDL_MOUSEBUTTONUP, 100, 100, SDL_BUTTON_X2);
    const InputFrame frame = Poll();
    ExpectSamples(frame, {{Type::MOVE, {0, 1920}},
                          {Type::DOWN, {540, 960}},
                          {Type::UP, {540, 960}},
                          {Type::DOWN, {1080, 0}, 1},
                          {Type::UP, {1080, 0}, 2}});
    EXPECT_EQ(frame.touchCount, 0);
}

TEST_F(SdlInputTest, LeavingTheWindowKeepsTheLatestPosition) {
    // Polled on its own to leave an old position of (20, 1900) behind; a leave that used it in the
    // next frame would fail.
    Mouse(SDL_MOUSEMOTION, 10, 10);
    Poll();
    // Moved and left within one frame: the pointer leaves from where it was last seen.
    Mouse(SDL_MOUSEMOTION, 500, 900);
    Window(SDL_WINDOWEVENT_LEAVE);
    ExpectSamples(Poll(), {{Type::MOVE, {1000, 120}}, {Type::LEAVE, {1000, 120}}});
    // The position outlives the frame, and a second leave is reported again.
    Window(SDL_WINDOWEVENT_LEAVE);
    ExpectSamples(Poll(), {{Type::LEAVE, {1000, 120}}});
}

TEST_F(SdlInputTest, TheFirstFingerIsThePointerAndTheMouseWaits) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);  // a second finger only counts
    Mouse(SDL_MOUSEMOTION, 10, 10);         // a mouse beside the touch screen is ignored...
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    InputFrame frame = Poll();
    ExpectSamples(frame, {{Type::DOWN, {540, 1440}}});
    EXPECT_EQ(frame.touchCount, 2);

    // The second finger's motion gives no sample, and its lift only lowers the count.
    Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
    Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
    Finger(SDL_FINGERUP, 8, 0.2f, 0.2f);
    frame = Poll();
    ExpectSamples(frame, {{Type::MOVE, {270, 960}}});
    EXPECT_EQ(frame.touchCount, 1);

    Mouse(SDL_MOUSEBUTTONUP, 10, 10);  // ...until the finger lifts
    // A lifted finger leaves nothing hovering, so UP is followed by LEAVE at the same place.
    Finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    frame = Poll();
    ExpectSamples(frame, {{Type::UP, {270, 960}}, {Type::LEAVE, {270, 960}}});
    EXPECT_EQ(frame.touchCount, 0);

    // While a mouse button is held, a finger does not take the pointer over.
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    // This finger stays out of it for its whole life: it gives no sample even when it lifts after
    // the mouse button is up.
    Finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f);
    Finger(SDL_FINGERMOTION, 9, 0.8f, 0.8f);
    Mouse(SDL_MOUSEMOTION, 0, 480);
    Mouse(SDL_MOUSEBUTTONUP, 0, 480);
    Finger(SDL_FINGERUP, 9, 0.8f, 0.8f);
    frame = Poll();
    ExpectSamples(frame, {{Type::DOWN, {540, 960}}, {Type::MOVE, {0, 960}}, {Type::UP, {0, 960}}});
    EXPECT_EQ(frame.touchCount, 0);

    // A button released after the window lost the focus does not hold the pointer forever.
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    // Losing the focus forgets the held button, so this finger takes the pointer and a second DOWN
    // follows with no UP between.
    Finger(SDL_FINGERDOWN, 10, 0.5f, 0.5f);
    ExpectSamples(Poll(), {{Type::DOWN, {540, 960}}, {Type::DOWN, {540, 960}}});
}

TEST_F(SdlInputTest, WheelTextAndKeysReachTheFrame) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(m_window);
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1.0f;
    Push(wheel);
    // A fine scroll step has a whole-number part of 0, so only the precise value carries it. The
    // steps add up within the frame: 1 - 0.25 = 0.75.
    wheel.wheel.y = 0;
    wheel.wheel.preciseY = -0.25f;
    Push(wheel);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = SDL_GetWindowID(m_window);
    // The accented letter is two bytes of UTF-8, and both must arrive unchanged.
    SDL_strlcpy(text.text.text, "h\xC3\xA9", sizeof text.text.text);
    Push(text);
    KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE, true);  // held: Escape acts once
    KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE);
    KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, KMOD_NONE, true);  // held: Backspace keeps erasing
    KeyEvent(SDL_KEYUP, SDLK_ESCAPE);
    KeyEvent(SDL_KEYDOWN, SDLK_PRINTSCREEN);  // not a key of the game
    const InputFrame frame = Poll();
    EXPECT_FLOAT_EQ(frame.scrollDelta, 0.75f);
    EXPECT_EQ(frame.text, "h\xC3\xA9");
    // Keys are listed in order of arrival, and a repeat that is let through is one more entry.
    EXPECT_EQ(frame.keysDown, (std::vector<Key>{Key::ESCAPE, Key::BACKSPACE, Key::BACKSPACE}));
    EXPECT_EQ(frame.keysUp, std::vector<Key>{Key::ESCAPE});
    EXPECT_TRUE(frame.pointer.empty());
}

TEST_F(SdlInputTest, MinimisePausesAndComingBackResumes) {
    // The steps share one input source, so each starts from the state the last one left. The
    // changed flag is set only in the frame where the state flips, while paused reports the state
    // in every frame.
    const struct {
        Uint8 event;
        bool changed;
        bool paused;
    } STEPS[] = {
        {SDL_WINDOWEVENT_MINIMIZED, true, true},
        {SDL_WINDOWEVENT_MINIMIZED, false, false},
        {SDL_WINDOWEVENT_RESTORED, true, false},
        {SDL_WINDOWEVENT_RESTORED, false, false},
        {SDL_WINDOWEVENT_MINIMIZED, true, true},
        {SDL_WINDOWEVENT_MAXIMIZED, true, false},  // a maximised window comes back maximised
        {SDL_WINDOWEVENT_MAXIMIZED, false, false},
    };
    for (const auto& s : STEPS) {
        SCOPED_TRACE(static_cast<int>(s.event));
        Window(s.event);
        const InputFrame frame = Poll();
        EXPECT_EQ(frame.pauseChanged, s.changed);
        EXPECT_EQ(frame.paused, s.paused);
    }
}

TEST_F(SdlInputTest, ClosingTheWindowAsksToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_TRUE(Poll(false).quitRequested);
    // The request belongs to one frame; the next poll reports the window open again.
    EXPECT_FALSE(Poll().quitRequested);
}

TEST_F(SdlInputTest, F11AndAltEnterToggleFullScreen) {
    ASSERT_FALSE(FullScreen());
    KeyEvent(SDL_KEYDOWN, SDLK_F11);
    // If the repeat toggled as well, it would undo the first press within the same poll and the
    // window would end up as it began.
    KeyEvent(SDL_KEYDOWN, SDLK_F11, KMOD_NONE, true);  // held: no flicker
    EXPECT_EQ(Poll().keysDown, std::vector<Key>{Key::F11});
    EXPECT_TRUE(FullScreen());
    // The release does nothing to the window; the new press switches back.
    KeyEvent(SDL_KEYUP, SDLK_F11);
    KeyEvent(SDL_KEYDOWN, SDLK_F11);
    Poll();
    EXPECT_FALSE(FullScreen());

    // Alt+Enter toggles too, and is not a Return for the game (no popup confirms).
    KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    // Neither half of the chord reaches the game, since a release without its press would be just
    // as confusing.
    KeyEvent(SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
    InputFrame frame = Poll();
    EXPECT_TRUE(FullScreen());
    EXPECT_TRUE(frame.keysDown.empty());
    EXPECT_TRUE(frame.keysUp.empty());
    KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT);
    Poll();
    EXPECT_FALSE(FullScreen());
    // Alt is already up when this key is released. Its press was swallowed, so the release is too,
    // and the single RETURN in keysUp below comes from the plain Return.
    KeyEvent(SDL_KEYUP, SDLK_KP_ENTER);
    KeyEvent(SDL_KEYDOWN, SDLK_RETURN);
    KeyEvent(SDL_KEYUP, SDLK_RETURN);
    frame = Poll();
    EXPECT_EQ(frame.keysDown, std::vector<Key>{Key::RETURN});
    EXPECT_EQ(frame.keysUp, std::vector<Key>{Key::RETURN});
    EXPECT_FALSE(FullScreen());
}

}  // namespace
