/*
 * Turns elapsed time into a value between a start and an end along a chosen curve, and reads curve
 * names. The float Apply settles the edges of the interval and leaves the inside to Term, whose
 * result it adds to the start. The vector version eases each component; the rotation, colour and
 * angle versions ease a fraction from 0 to 1 and pass it to the helpers in easing_detail. Those
 * clamp the fraction, so a curve that overshoots does so for floats and vectors but stops at the
 * end for the others.
 */
#include "ui/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Math.h"

#include "util/Utils.h"

namespace tessel {

namespace {

constexpr float TWO_PI = 2.0f * engine::PI;
// With param 1, IN_BACK dips about 10% of the change below the start and OUT_BACK goes as far past
// the end.
constexpr float BACK_OVERSHOOT = 1.70158f;
// Each half of IN_OUT_BACK covers only half the change, so the constant grows to about 2.595 to
// keep the swing near 10% of the whole.
constexpr float BACK_IN_OUT_FACTOR = 1.525f;
// 2.75 squared: with param 1 the first arc of OUT_BOUNCE reaches 1 at u = 1/2.75, where the second
// takes over.
constexpr float BOUNCE_FACTOR = 7.5625f;
// 1/2.75, 2/2.75 and 2.5/2.75 and the offsets of the three later bounces, as single-precision
// values.
constexpr float BOUNCE_1 = 0.36363637f;
constexpr float BOUNCE_2 = 0.72727275f;
constexpr float BOUNCE_3 = 0.90909094f;
constexpr float BOUNCE_OFFSET_2 = 0.54545456f;
constexpr float BOUNCE_OFFSET_3 = 0.8181818f;
constexpr float BOUNCE_OFFSET_4 = 0.95454544f;

float Pow2(float e) {
    // The f suffix picks the float overload of std::pow; a plain 2 or 2.0 would compute in double.
    return std::pow(2.0f, e);
}

float Cube(float v) {
    return v * v * v;
}

// The term added to start; currentTime is strictly inside (0, totalTime).
float Term(float c, float t, float d, EasingType type, float param) {
    // u runs from 0 to 1 over the duration and h from 0 to 2, so h < 1 is the first half of an
    // in-out curve.
    const float u = t / d;
    const float h = t / (d / 2.0f);
    const float s = BACK_OVERSHOOT * param;
    switch (type) {
        case EasingType::IN_QUADRATIC:
            return c * u * u;
        case EasingType::OUT_QUADRATIC:
            return -c * u * (u - 2.0f);
        case EasingType::IN_OUT_QUADRATIC:
            // At a quarter of the time h is 0.5 and this gives 0.125c; at three quarters h is 1.5
            // and the line below gives the mirror image, 0.875c.
            if (h < 1.0f) return c / 2.0f * h * h;
            return -c / 2.0f * ((h - 1.0f) * (h - 3.0f) - 1.0f);
        case EasingType::IN_CUBIC:
            return c * Cube(u);
        case EasingType::OUT_CUBIC:
            return c * (Cube(u - 1.0f) + 1.0f);
        case EasingType::IN_OUT_CUBIC:
            if (h < 1.0f) return c / 2.0f * Cube(h);
            return c / 2.0f * (Cube(h - 2.0f) + 2.0f);
        case EasingType::IN_SINE:
            return c * (1.0f - std::cos(u * (engine::PI / 2.0f)));
        case EasingType::OUT_SINE:
            return c * std::sin(u * (engine::PI / 2.0f));
        case EasingType::IN_OUT_SINE:
            return c / 2.0f * (1.0f - std::cos(engine::PI * u));
        case EasingType::IN_EXPONENTIAL:
            // The exponential curves miss their ends slightly: near u = 0 this is still about
            // 0.001c. Apply returns the exact start and end itself.
            return c * Pow2(10.0f * (u - 1.0f));
        case EasingType::OUT_EXPONENTIAL:
            return c * (1.0f - Pow2(-10.0f * u));
        case EasingType::IN_OUT_EXPONENTIAL:
            if (h < 1.0f) return c / 2.0f * Pow2(10.0f * (h - 1.0f));
            return c / 2.0f * (2.0f - Pow2(-10.0f * (h - 1.0f)));
        case EasingType::IN_CIRCULAR:
            return c * (1.0f - std::sqrt(1.0f - u * u));
        case EasingType::OUT_CIRCULAR:
            return c * std::sqrt(1.0f - (u - 1.0f) * (u - 1.0f));
        case EasingType::IN_OUT_CIRCULAR:
            if (h < 1.0f) return c / 2.0f * (1.0f - std::sqrt(1.0f - h * h));
            return c / 2.0f * (std::sqrt(1.0f - (h - 2.0f) * (h - 2.0f)) + 1.0f);
        case EasingType::IN_ELASTIC: {
            const float p = 0.3f * d * param;
            const float m = u - 1.0f;
            return -c * Pow2(10.0f * m) * std::sin((m * d - p / 4.0f) * TWO_PI / p);
        }
        case EasingType::OUT_ELASTIC: {
            // The period is 30% of the duration. The p / 4 shift makes the sine -1 at time 0, so
            // the sum starts from 0. With param 1 and u = 0.15 the sine is 1 and the result about
            // 1.35c, well past the end.
            const float p = 0.3f * d * param;
            return c + c * Pow2(-10.0f * u) * std::sin((u * d - p / 4.0f) * TWO_PI / p);
        }
        case EasingType::IN_OUT_ELASTIC: {
            const float p = 0.45f * d * param;
            // m is 0 at the middle, where w is -1 and both branches give c / 2, so the halves join
            // without a jump.
            const float m = h - 1.0f;
            const float w = std::sin((m * d - p / 4.0f) * TWO_PI / p);
            if (h < 1.0f) return -c / 2.0f * Pow2(10.0f * m) * w;
            return c + c / 2.0f * Pow2(-10.0f * m) * w;
        }
        case EasingType::IN_BACK:
            // Negative early on: with param 1 and u = 0.5 it gives about -0.088c.
            return c * u * u * ((s + 1.0f) * u - s);
        case EasingType::OUT_BACK: {
            const float v = u - 1.0f;
            return c * (v * v * ((s + 1.0f) * v + s) + 1.0f);
        }
        case EasingType::IN_OUT_BACK: {
            const float s2 = BACK_IN_OUT_FACTOR * s;
            if (h < 1.0f) return c / 2.0f * h * h * ((s2 + 1.0f) * h - s2);
            const float v = h - 2.0f;
            return c / 2.0f * (v * v * ((s2 + 1.0f) * v + s2) + 2.0f);
        }
        case EasingType::IN_BOUNCE:
            // OUT_BOUNCE played backwards in time and turned upside down. The start is 0 because
            // Term returns only the part to be added.
            return c - Easing::Apply(0.0f, c, d - t, d, EasingType::OUT_BOUNCE, param);
        case EasingType::OUT_BOUNCE: {
            const float k = BOUNCE_FACTOR * param;
            if (u < BOUNCE_1) return c * k * u * u;
            if (u < BOUNCE_2) {
                // With param 1 and u = 0.5, v is about -0.0455 and the result 0.7656c.
                const float v = u - BOUNCE_OFFSET_2;
                return c * (k * v * v + 0.75f);
            }
            if (u < BOUNCE_3) {
                const float v = u - BOUNCE_OFFSET_3;
                return c * (k * v * v + 0.9375f);
            }
            const float v = u - BOUNCE_OFFSET_4;
            return c * (k * v * v + 0.984375f);
        }
        case EasingType::IN_OUT_BOUNCE:
            // Each half plays a full bounce at double speed and half height. At exactly half time
            // the second branch asks Apply for time 0, gets 0 and returns c / 2.
            if (t < d / 2.0f) {
                return 0.5f * Easing::Apply(0.0f, c, 2.0f * t, d, EasingType::IN_BOUNCE, param);
            }
            return c / 2.0f +
                   0.5f * Easing::Apply(0.0f, c, 2.0f * t - d, d, EasingType::OUT_BOUNCE, param);
        case EasingType::LINEAR:
            return c * u;
    }
    return 0.0f;
}

// The enum can hold any int32_t after a cast. LINEAR must stay the last enumerator for this range
// to hold.
bool IsKnown(EasingType type) {
    const auto v = static_cast<int32_t>(type);
    return v >= 0 && v <= static_cast<int32_t>(EasingType::LINEAR);
}

// The index is the enumerator's value, so the order must match EasingType and a new curve needs
// its name at the same position.
constexpr std::array<const char*, 25> NAMES = {
    "IN_QUADRATIC", "OUT_QUADRATIC",  "IN_OUT_QUADRATIC", "IN_CUBIC",
    "OUT_CUBIC",    "IN_OUT_CUBIC",   "IN_SINE",          "OUT_SINE",
    "IN_OUT_SINE",  "IN_EXPONENTIAL", "OUT_EXPONENTIAL",  "IN_OUT_EXPONENTIAL",
    "IN_CIRCULAR",  "OUT_CIRCULAR",   "IN_OUT_CIRCULAR",  "IN_ELASTIC",
    "OUT_ELASTIC",  "IN_OUT_ELASTIC", "IN_BACK",          "OUT_BACK",
    "IN_OUT_BACK",  "IN_BOUNCE",      "OUT_BOUNCE",       "IN_OUT_BOUNCE",
    "LINEAR"};

}  // namespace

float Easing::Apply(float start, float end, float currentTime, float totalTime,
                    EasingType easingType, float param) {
    // Comes before the other checks, so a zero duration gives the end even at time 0 and Term
    // never divides by zero.
    if (totalTime == 0.0f) return end;
    if (currentTime <= 0.0f) return start;
    if (currentTime >= totalTime) return end;
    // The result is a plain 0, not the start; in the versions that ease a fraction, 0 means the
    // start.
    if (!IsKnown(easingType)) return 0.0f;
    return start + Term(end - start, currentTime, totalTime, easingType, param);
}

engine::Vector3 Easing::Apply(engine::Vector3 start, engine::Vector3 end, float currentTime,
                              float totalTime, EasingType easingType, float param) {
    return {Apply(start.x, end.x, currentTime, totalTime, easingType, param),
            Apply(start.y, end.y, currentTime, totalTime, easingType, param),
            Apply(start.z, end.z, currentTime, totalTime, easingType, param)};
}

engine::Quaternion Easing::Apply(engine::Quaternion start, engine::Quaternion end,
                                 float currentTime, float totalTime, EasingType easingType,
                                 float param) {
    return easing_detail::Slerp(start, end,
                                Apply(0.0f, 1.0f, currentTime, totalTime, easingType, param));
}

engine::Color Easing::Apply(engine::Color start, engine::Color end, float currentTime,
                            float totalTime, EasingType easingType, float param) {
    return easing_detail::LerpColor(start, end,
                                    Apply(0.0f, 1.0f, currentTime, totalTime, easingType, param));
}

float Easing::ApplyAngle(float start, float end, float currentTime, float totalTime,
                         EasingType easingType, float param) {
    return easing_detail::LerpAngle(start, end,
                                    Apply(0.0f, 1.0f, currentTime, totalTime, easingType, param));
}

// Leaves `type` untouched when it returns false.
bool Easing::TryParse(const std::string& text, EasingType& type) {
    const std::string word = Utils::NormalizedString(text);
    if (word.empty()) return false;
    for (size_t i = 0; i < NAMES.size(); ++i) {
        if (word == Utils::NormalizedString(NAMES[i])) {
            type = static_cast<EasingType>(i);
            return true;
        }
    }
    // The length limit keeps std::stoi from overflowing on long digit strings; "24" gives LINEAR
    // and "25" fails.
    if (std::all_of(word.begin(), word.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) &&
        word.size() <= 2) {
        const int v = std::stoi(word);
        if (v <= static_cast<int>(EasingType::LINEAR)) {
            type = static_cast<EasingType>(v);
            return true;
        }
    }
    return false;
}

namespace easing_detail {

engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t) {
    t = engine::math::Clamp01(t);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // The shorter way round: q and -q are the same turn.
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa = 1.0f - t;
    float wb = t;
    // For nearly equal rotations sinTheta is close to 0 and the division would lose precision, so
    // the linear weights above stay. Halfway through a 90 degree turn, theta is 45 degrees and
    // both weights are about 0.541.
    if (dot < 0.9995f) {
        const float theta = std::acos(std::min(dot, 1.0f));
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    engine::Quaternion q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                         wa * a.w + wb * b.w};
    // The linear weights give a quaternion shorter than 1, so it is scaled back to unit length; a
    // zero one is returned as it is.
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length > 0.0f) q = {q.x / length, q.y / length, q.z / length, q.w / length};
    return q;
}

engine::Color LerpColor(engine::Color a, engine::Color b, float t) {
    t = engine::math::Clamp01(t);
    auto channel = [t](float x, float y) { return engine::math::Clamp01(x + (y - x) * t); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// The result isn't wrapped: from 350 to 10 delta becomes -340 + 360 = 20, so halfway is 360 and
// the end 370. A half turn goes the positive way.
float LerpAngle(float a, float b, float t) {
    float delta = std::fmod(b - a, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * engine::math::Clamp01(t);
}

}  // namespace easing_detail

}  // namespace tessel
