#pragma once

#include <limits>

#include "engine/Math.h"

namespace engine {

// Critically damped smoothing towards a target: `velocity` carries the state between calls,
// and the value never passes the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine
