#pragma once

#include <cstdint>

namespace engine {

// Frame time as the components see it. The engine advances it once per frame.
class Time {
public:
    static float DeltaTime() { return s_deltaTime; }  // scaled
    static float UnscaledDeltaTime() { return s_unscaledDeltaTime; }
    static double TimeSinceStart() { return s_time; }  // scaled
    static double UnscaledTimeSinceStart() { return s_unscaledTime; }
    static float TimeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0.0f ? 0.0f : scale; }
    static int64_t FrameCount() { return s_frameCount; }

    // Frames per second the front end aims for; 0 means as fast as it can.
    static int TargetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps < 0 ? 0 : fps; }

    // Called by the engine at the start of each frame.
    static void Advance(float unscaledDelta) {
        s_unscaledDeltaTime = unscaledDelta;
        s_deltaTime = unscaledDelta * s_timeScale;
        s_unscaledTime += unscaledDelta;
        s_time += s_deltaTime;
        ++s_frameCount;
    }
    static void Reset() {
        s_deltaTime = s_unscaledDeltaTime = 0.0f;
        s_time = s_unscaledTime = 0.0;
        s_timeScale = 1.0f;
        s_frameCount = 0;
        s_targetFrameRate = 0;
    }

private:
    static inline float s_deltaTime = 0.0f;
    static inline float s_unscaledDeltaTime = 0.0f;
    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline float s_timeScale = 1.0f;
    static inline int64_t s_frameCount = 0;
    static inline int s_targetFrameRate = 0;
};

}  // namespace engine
