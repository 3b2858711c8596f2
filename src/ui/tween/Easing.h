#pragma once

#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace tessel {

// The named curves every animation of the game is shaped by.
enum class EasingType : int32_t {
    IN_QUADRATIC = 0,
    OUT_QUADRATIC = 1,
    IN_OUT_QUADRATIC = 2,
    IN_CUBIC = 3,
    OUT_CUBIC = 4,
    IN_OUT_CUBIC = 5,
    IN_SINE = 6,
    OUT_SINE = 7,
    IN_OUT_SINE = 8,
    IN_EXPONENTIAL = 9,
    OUT_EXPONENTIAL = 10,
    IN_OUT_EXPONENTIAL = 11,
    IN_CIRCULAR = 12,
    OUT_CIRCULAR = 13,
    IN_OUT_CIRCULAR = 14,
    IN_ELASTIC = 15,
    OUT_ELASTIC = 16,
    IN_OUT_ELASTIC = 17,
    IN_BACK = 18,
    OUT_BACK = 19,
    IN_OUT_BACK = 20,
    IN_BOUNCE = 21,
    OUT_BOUNCE = 22,
    IN_OUT_BOUNCE = 23,
    LINEAR = 24,
};

// Maps a time within a duration to a value between a start and an end along a curve. All
// arithmetic is in single precision so values match frame for frame on every machine.
//
// `param` scales the overshoot of the back curves, the period of the elastic curves and the
// bounce factor; the game always passes 1.
class Easing {
public:
    Easing() = delete;

    // `end` for a zero duration; `start` up to time 0 and `end` from the total time on.
    static float Apply(float start, float end, float currentTime, float totalTime,
                       EasingType easingType = EasingType::LINEAR, float param = 1.0f);
    // Per component.
    static engine::Vector3 Apply(engine::Vector3 start, engine::Vector3 end, float currentTime,
                                 float totalTime, EasingType easingType = EasingType::LINEAR,
                                 float param = 1.0f);
    // Spherical interpolation by the eased fraction.
    static engine::Quaternion Apply(engine::Quaternion start, engine::Quaternion end,
                                    float currentTime, float totalTime,
                                    EasingType easingType = EasingType::LINEAR, float param = 1.0f);
    // Per channel by the eased fraction, each channel kept in 0..1.
    static engine::Color Apply(engine::Color start, engine::Color end, float currentTime,
                               float totalTime, EasingType easingType = EasingType::LINEAR,
                               float param = 1.0f);
    // Degrees, along the shorter way round.
    static float ApplyAngle(float start, float end, float currentTime, float totalTime,
                            EasingType easingType = EasingType::LINEAR, float param = 1.0f);

    // The enumerator for a name such as "OUT_QUADRATIC" or "outQuadratic" (case, underscores,
    // hyphens and blanks do not matter), or for its number; false for anything else.
    static bool TryParse(const std::string& text, EasingType& type);
};

// Helpers the easing, pulse and tween code share.
namespace easing_detail {
engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t);
engine::Color LerpColor(engine::Color a, engine::Color b, float t);
float LerpAngle(float a, float b, float t);
}  // namespace easing_detail

}  // namespace tessel
