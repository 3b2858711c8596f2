/*
 * Moves a value towards a target like a damped spring, one time step per call. Nothing is stored
 * here, so the caller must pass the same velocity back each time. The Vector2 form goes through
 * the Vector3 one, which follows the float steps but limits and tests the vector as a whole.
 */
#include "engine/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The spring's exact decay factor, approximated by a Padé-like polynomial.
float Decay(float omega, float deltaTime) {
    const float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    // A step of no time leaves value and velocity alone, and keeps zero out of the division by
    // deltaTime below.
    if (deltaTime <= 0.0f) return current;
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega, deltaTime);
    const float maxChange = maxSpeed * smoothTime;
    // With maxSpeed 5 and smoothTime 1, going from 0 to 10 aims at a goal of 5 for this step.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    // From 0 to 10 at rest, with smoothTime 1, deltaTime 0.5 and no speed limit, decay is about
    // 0.368 and temp is -10, so output is 10 - 20 * 0.368, about 2.63.
    float output = goal + (change + temp) * decay;
    // Never overshoot.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    Vector3 v(velocity);
    const Vector3 r =
        SmoothDamp(Vector3(current), Vector3(target), v, smoothTime, deltaTime, maxSpeed);
    velocity = v.XY();
    return r.XY();
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0.0f) return current;
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega, deltaTime);
    Vector3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float length = change.Length();
    // Scaling the whole vector keeps its direction, which a clamp on each axis would not.
    if (length > maxChange && length > 0.0f) change = change * (maxChange / length);
    const Vector3 goal = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = goal + (change + temp) * decay;
    const Vector3 toTarget = target - current;
    const Vector3 past = output - target;
    // A positive dot product means output lies beyond the target, seen from current.
    if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0.0f) {
        output = target;
        velocity = (output - target) * (1.0f / deltaTime);
    }
    return output;
}

}  // namespace engine
