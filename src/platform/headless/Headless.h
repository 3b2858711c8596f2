#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/FrontEnd.h"
#include "engine/Input.h"
#include "engine/TextMetrics.h"
#include "platform/common/FrameStep.h"
#include "platform/desktop/DesktopFileSystem.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/SimulatedClock.h"
#include "platform/headless/SimulatedAudio.h"

namespace platform {

struct HeadlessOptions {
    std::string resourceRoot;
    std::string dataDir;  // empty: the default data folder
    float frameTime = 1.0f / 30.0f;
    engine::Vector2 canvasSize = engine::World::REFERENCE_CANVAS;
};

// The headless front end and test driver: no window, fixed frame steps, scripted input, the
// last frame's draw list kept for inspection, fixed text metrics and simulated sound.
class Headless final : public engine::IRenderer, public engine::IInputSource {
public:
    explicit Headless(HeadlessOptions options);
    ~Headless() override;

    engine::Engine& GetEngine() { return *m_engine; }
    engine::World& GetWorld() { return m_engine->GetWorld(); }
    SimulatedClock& GetClock() { return m_clock; }
    DesktopPlatform& GetPlatform() { return m_platform; }
    SimulatedAudio& GetAudio() { return m_audio; }
    float FrameTime() const { return m_options.frameTime; }

    // Runs frames; stops early (returning false) when the game quits.
    bool Step(int frames = 1);
    bool StepWith(float frameTime, int frames = 1);
    // Runs frames until the condition holds or `maxFrames` have passed; true if it held.
    template <class F>
    bool StepUntil(F&& condition, int maxFrames = 1000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            if (!Step()) return condition();
        }
        return condition();
    }

    // Input for the next frame.
    void KeyDown(engine::Key key);
    void KeyUp(engine::Key key);
    void PressKey(engine::Key key);  // down in the next frame, up in the one after
    void TypeText(const std::string& text);
    void PointerMove(engine::Vector2 position);
    void PointerDown(engine::Vector2 position, int button = 0);
    void PointerUp(engine::Vector2 position, int button = 0);
    void Scroll(float steps);
    // Fingers on the screen from the next frame on (0 is a mouse).
    void SetTouchCount(int count);
    void SetPaused(bool paused);
    void RequestQuit();
    // Whole gestures, one frame per step.
    void Click(engine::Vector2 position);
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 8);

    const engine::DrawList& DrawList() const { return m_lastDrawList; }
    int PresentedFrames() const { return m_presented; }

    void Present(const engine::DrawList& list) override;
    bool Poll(engine::InputFrame& frame) override;

private:
    HeadlessOptions m_options;
    SimulatedClock m_clock;
    DesktopFileSystem m_files;
    DesktopPlatform m_platform;
    engine::FixedTextMetrics m_text;
    SimulatedAudio m_audio{m_files};
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<FrameStep> m_step;
    engine::InputFrame m_next;
    std::vector<engine::Key> m_releaseNext;
    engine::DrawList m_lastDrawList;
    int m_presented = 0;
};

}  // namespace platform
