/*
 * Drives the engine without a window, one step at a time, with this object serving as both its
 * renderer and its input source. Scripted input gathers in m_next until Poll hands it over, and
 * Present keeps the frame's draw list for inspection. Time moves only through the frame step's
 * callback, which advances the simulated clock.
 */
#include "platform/headless/Headless.h"

#include "engine/Clock.h"

namespace platform {

using engine::Vector2;

Headless::Headless(HeadlessOptions options)
    : m_options(std::move(options)), m_platform(m_files, m_options.dataDir) {
    engine::FrontEnd frontEnd;
    frontEnd.renderer = this;
    frontEnd.input = this;
    frontEnd.text = &m_text;
    frontEnd.audio = &m_audio;
    frontEnd.clock = &m_clock;
    frontEnd.files = &m_files;
    frontEnd.platform = &m_platform;
    frontEnd.resourceRoot = m_options.resourceRoot;
    m_engine = std::make_unique<engine::Engine>(frontEnd);
    m_engine->GetWorld().SetCanvasSize(m_options.canvasSize);
    // The step holds a reference to the engine, so the engine has to exist first.
    m_step = std::make_unique<FrameStep>(*m_engine, true, m_options.frameTime,
                                         [this](float delta) { m_clock.Advance(delta); });
}

// Members declared after the engine, such as m_next and m_lastDrawList, would otherwise be
// destroyed before it. The step goes first because it refers to the engine.
Headless::~Headless() {
    m_step.reset();
    m_engine.reset();
}

bool Headless::Step(int frames) {
    return StepWith(m_options.frameTime, frames);
}

bool Headless::StepWith(float frameTime, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (!m_step->RunFor(frameTime)) return false;
    }
    return true;
}

bool Headless::Poll(engine::InputFrame& frame) {
    frame = std::move(m_next);
    m_next.Clear();
    // A PressKey release waits one Poll here: down goes out in frame 1, up in frame 2.
    m_next.keysUp = std::move(m_releaseNext);
    m_releaseNext.clear();
    // Fingers stay down until SetTouchCount changes them, so the count outlives the clear.
    m_next.touchCount = frame.touchCount;
    return !frame.quitRequested;
}

void Headless::Present(const engine::DrawList& list) {
    m_lastDrawList = list;
    ++m_presented;
}

void Headless::KeyDown(engine::Key key) {
    m_next.keysDown.push_back(key);
}
void Headless::KeyUp(engine::Key key) {
    m_next.keysUp.push_back(key);
}
void Headless::PressKey(engine::Key key) {
    m_next.keysDown.push_back(key);
    m_releaseNext.push_back(key);
}
void Headless::TypeText(const std::string& text) {
    m_next.text += text;
}

void Headless::PointerMove(Vector2 position) {
    m_next.pointer.push_back({engine::PointerSample::Type::MOVE, position, 0});
}
void Headless::PointerDown(Vector2 position, int button) {
    m_next.pointer.push_back({engine::PointerSample::Type::DOWN, position, button});
}
void Headless::PointerUp(Vector2 position, int button) {
    m_next.pointer.push_back({engine::PointerSample::Type::UP, position, button});
}
void Headless::Scroll(float steps) {
    m_next.scrollDelta += steps;
}
void Headless::SetTouchCount(int count) {
    m_next.touchCount = count;
}
void Headless::SetPaused(bool paused) {
    m_next.pauseChanged = true;
    m_next.paused = paused;
}
void Headless::RequestQuit() {
    m_next.quitRequested = true;
}

void Headless::Click(Vector2 position) {
    // Press and release fall in separate frames, so the button is seen held.
    PointerDown(position);
    Step();
    PointerUp(position);
    Step();
}

void Headless::Drag(Vector2 from, Vector2 to, int steps) {
    PointerDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps the pointer visits 0.25, 0.5, 0.75 and 1, ending exactly on `to`; the whole
        // drag takes steps + 2 frames.
        PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Step();
    }
    PointerUp(to);
    Step();
}

}  // namespace platform
