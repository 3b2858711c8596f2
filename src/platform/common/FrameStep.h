#pragma once

#include <functional>
#include <optional>

namespace engine {
class Engine;
}

namespace platform {

// The one per-frame step every front end drives: the desktop loop calls it in a loop, the
// browser once per animation frame, the headless driver from tests. It decides how long the
// frame lasted, lets the front end move its simulated clock along, and steps the engine.
class FrameStep {
public:
    // A stall (a breakpoint, a dragged window, a tab in the background) must not throw the game
    // a huge step.
    static constexpr float MAX_FRAME_TIME = 0.25f;

    // `simulated`: frames advance by a fixed step (`fixedStep`, or the game's frame-rate cap)
    // whatever the real clock says, so runs repeat; otherwise by the real time between calls.
    // `beforeStep` (may be empty) runs with each frame's step just before the engine's.
    FrameStep(engine::Engine& engine, bool simulated, float fixedStep,
              std::function<void(float)> beforeStep = {});

    // Seconds until the next frame is due under the game's frame-rate cap; 0 when it is due
    // now or nothing caps it. The desktop sleeps it out; the browser skips the animation frame.
    double SecondsUntilDue(double now) const;
    // Runs one frame at `now` (seconds on a steady clock; unused on simulated time). False once
    // the game has quit.
    bool Run(double now);
    // Runs one frame of exactly `delta` seconds.
    bool RunFor(float delta);

private:
    engine::Engine& m_engine;
    bool m_simulated;
    float m_fixedStep;
    std::function<void(float)> m_beforeStep;
    std::optional<double> m_last;
};

}  // namespace platform
