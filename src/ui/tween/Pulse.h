#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace tessel {

// The shape of one pulse cycle: each starts at the minimum, peaks once and comes back.
enum class PulseType : int32_t {
    LINEAR = 0,
    QUADRATIC = 1,
    CUBIC = 2,
    SINE = 3,
    SINE_CLIPPED = 4,  // holds the peak and the trough for a while, longer as param grows
    BLIP_EARLY = 5,    // peaks early in the cycle
    BLIP_LATE = 6,     // peaks late in the cycle
};

// What happens after the first cycle.
enum class PulseMode : int32_t {
    CLAMP = 0,      // one cycle, then stays at the minimum
    LOOP = 1,       // cycles again and again
    PING_PONG = 2,  // runs the cycle forwards, then backwards
};

// Maps a time to a value that rises from a minimum to a maximum and back within a cycle.
class Pulse {
public:
    Pulse() = delete;

    // The minimum for a zero cycle time.
    static float Apply(float min, float max, float currentTime, float cycleTime,
                       PulseType type = PulseType::SINE, PulseMode mode = PulseMode::CLAMP,
                       float param = 1.0f);
    // Per component.
    static engine::Vector3 Apply(engine::Vector3 min, engine::Vector3 max, float currentTime,
                                 float cycleTime, PulseType type = PulseType::LINEAR,
                                 PulseMode mode = PulseMode::CLAMP, float param = 1.0f);
    // Spherical interpolation by the pulse between 0 and 1.
    static engine::Quaternion Apply(engine::Quaternion min, engine::Quaternion max,
                                    float currentTime, float cycleTime,
                                    PulseType type = PulseType::LINEAR,
                                    PulseMode mode = PulseMode::CLAMP, float param = 1.0f);
    // Interpolation of the channels by the pulse between 0 and 1.
    static engine::Color Apply(engine::Color min, engine::Color max, float currentTime,
                               float cycleTime, PulseType type = PulseType::LINEAR,
                               PulseMode mode = PulseMode::CLAMP, float param = 1.0f);
    // Degrees, along the shorter way round.
    static float ApplyAngle(float min, float max, float currentTime, float cycleTime,
                            PulseType type = PulseType::LINEAR, PulseMode mode = PulseMode::CLAMP,
                            float param = 1.0f);

    // Where in the cycle (0..1) a time falls for a mode; 0 for an unknown mode.
    static float Phase(float currentTime, float cycleTime, PulseMode mode);
};

}  // namespace tessel
