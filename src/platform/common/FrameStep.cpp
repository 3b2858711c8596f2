/*
 * Works out how long each frame lasts from the simulated or real clock, then runs the front end's
 * hook and the engine with that delta.
 */
#include "platform/common/FrameStep.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace platform {

FrameStep::FrameStep(engine::Engine& engine, bool simulated, float fixedStep,
                     std::function<void(float)> beforeStep)
    : m_engine(engine),
      m_simulated(simulated),
      m_fixedStep(fixedStep),
      m_beforeStep(std::move(beforeStep)) {}

double FrameStep::SecondsUntilDue(double now) const {
    const int fps = engine::Time::TargetFrameRate();
    if (m_simulated || fps <= 0 || !m_last) return 0.0;
    // At a cap of 50, a last frame at 2.000 and `now` at 2.005 leave 0.015 seconds.
    return std::max(0.0, *m_last + 1.0 / fps - now);
}

bool FrameStep::Run(double now) {
    float delta = m_fixedStep;
    if (m_simulated) {
        const int fps = engine::Time::TargetFrameRate();
        if (fps > 0) delta = 1.0f / static_cast<float>(fps);
    } else {
        // The first real-time frame has no earlier reading to subtract, and a clock that ran
        // backwards gives 0.
        delta = m_last ? std::clamp(static_cast<float>(now - *m_last), 0.0f, MAX_FRAME_TIME)
                       : m_fixedStep;
        m_last = now;
    }
    return RunFor(delta);
}

bool FrameStep::RunFor(float delta) {
    if (m_beforeStep) m_beforeStep(delta);
    return m_engine.Step(delta);
}

}  // namespace platform
