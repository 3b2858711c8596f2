#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace tessel {

// Turns its element steadily (a waiting wheel). Synchronised spinners of equal speed all show
// the same angle, however late each one appeared.
class Spinner : public engine::Component {
public:
    // Per-object settings; Euler angles in degrees, only z turns an interface element.
    engine::Vector3 m_initialRotation{0.0f, 0.0f, 0.0f};
    engine::Vector3 m_speed{0.0f, 0.0f, 360.0f};  // degrees per second
    bool m_ignoreTimescale = false;
    bool m_globalSync = false;

    float speed() const { return m_speed.z; }
    void speed(float value) { m_speed = {0.0f, 0.0f, value}; }

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace tessel
