/*
 * Turns a time into a value that leaves `min`, reaches `max` once and returns within a cycle. The
 * scalar Apply folds the time into a phase with Phase and then shapes that phase by type. The
 * vector overload runs it per component, while the quaternion, colour and angle versions use it to
 * get a weight between 0 and 1 for an interpolation helper. Nothing is kept between calls, so the
 * caller owns the running time.
 */
#include "ui/tween/Pulse.h"

#include <cmath>

#include "engine/Math.h"

#include "ui/tween/Easing.h"

namespace tessel {

namespace {

// 0 at phase 0 and 1, 1 at phase 0.5.
float Wave(float a) {
    // The half-turn shift makes the cosine start at its low point: a = 0.25 gives cos(-PI / 2) = 0
    // and so 0.5, halfway up.
    return std::cos(2.0f * a * engine::PI - engine::PI) * 0.5f + 0.5f;
}

}  // namespace

// Precondition: cycleTime is not zero. Apply returns before calling this in that case.
float Pulse::Phase(float currentTime, float cycleTime, PulseMode mode) {
    const float x = currentTime / cycleTime;
    switch (mode) {
        case PulseMode::CLAMP:
            return engine::math::Clamp01(x);
        case PulseMode::LOOP:
            // Whole cycles drop out, so x = 2.25 gives 0.25, and x = 1 is already the start of the
            // next cycle.
            return std::fmod(x, 1.0f);
        case PulseMode::PING_PONG: {
            const float r = std::fmod(x, 2.0f);
            // Folds the second cycle back over the first: x = 1.25 gives 0.75, then x = 2 is back
            // at 0.
            return r <= 1.0f ? r : 2.0f - r;
        }
    }
    return 0.0f;
}

float Pulse::Apply(float min, float max, float currentTime, float cycleTime, PulseType type,
                   PulseMode mode, float param) {
    if (cycleTime == 0.0f) return min;
    const float a = Phase(currentTime, cycleTime, mode);
    const float d = max - min;
    switch (type) {
        case PulseType::LINEAR:
            if (a < 0.5f) return min + d * engine::math::Clamp01(2.0f * a);
            return max - d * engine::math::Clamp01(2.0f * (a - 0.5f));
        case PulseType::QUADRATIC:
        case PulseType::CUBIC: {
            const EasingType curve = type == PulseType::QUADRATIC ? EasingType::IN_OUT_QUADRATIC
                                                                  : EasingType::IN_OUT_CUBIC;
            // Each half of the cycle is a full easing run, so the phase is doubled to cover 0..1.
            // The falling half swaps the ends: a = 0.75 is halfway from max down to min.
            if (a < 0.5f) return Easing::Apply(min, max, 2.0f * a, 1.0f, curve, 1.0f);
            return Easing::Apply(max, min, 2.0f * (a - 0.5f), 1.0f, curve, 1.0f);
        }
        case PulseType::SINE:
            return min + d * Wave(a);
        case PulseType::SINE_CLIPPED: {
            // Overshoots both ends by q so that the clamp below flattens the wave. From 0 to 1
            // with param 1, v = -1 + 3 * Wave(a): it holds 1 while the wave is above 2/3 and 0
            // while it is below 1/3. A param of 0 leaves a plain sine.
            const float q = d * param;
            const float v = (min - q) + (d + 2.0f * q) * Wave(a);
            // Clamped between the two ends whichever way round they are given.
            const float lo = std::fmin(min, max);
            const float hi = std::fmax(min, max);
            return std::fmin(std::fmax(v, lo), hi);
        }
        case PulseType::BLIP_EARLY:
            // Easing the phase first moves the peak: an ease-out runs ahead of a, so it passes 0.5
            // before the cycle is half over. The ease-in below lags and peaks late.
            return min + d * Wave(Easing::Apply(0.0f, 1.0f, a, 1.0f, EasingType::OUT_QUADRATIC));
        case PulseType::BLIP_LATE:
            return min + d * Wave(Easing::Apply(0.0f, 1.0f, a, 1.0f, EasingType::IN_QUADRATIC));
    }
    return 0.0f;
}

engine::Vector3 Pulse::Apply(engine::Vector3 min, engine::Vector3 max, float currentTime,
                             float cycleTime, PulseType type, PulseMode mode, float param) {
    return {Apply(min.x, max.x, currentTime, cycleTime, type, mode, param),
            Apply(min.y, max.y, currentTime, cycleTime, type, mode, param),
            Apply(min.z, max.z, currentTime, cycleTime, type, mode, param)};
}

engine::Quaternion Pulse::Apply(engine::Quaternion min, engine::Quaternion max, float currentTime,
                                float cycleTime, PulseType type, PulseMode mode, float param) {
    return easing_detail::Slerp(min, max,
                                Apply(0.0f, 1.0f, currentTime, cycleTime, type, mode, param));
}

engine::Color Pulse::Apply(engine::Color min, engine::Color max, float currentTime, float cycleTime,
                           PulseType type, PulseMode mode, float param) {
    return easing_detail::LerpColor(min, max,
                                    Apply(0.0f, 1.0f, currentTime, cycleTime, type, mode, param));
}

float Pulse::ApplyAngle(float min, float max, float currentTime, float cycleTime, PulseType type,
                        PulseMode mode, float param) {
    return easing_detail::LerpAngle(min, max,
                                    Apply(0.0f, 1.0f, currentTime, cycleTime, type, mode, param));
}

}  // namespace tessel
