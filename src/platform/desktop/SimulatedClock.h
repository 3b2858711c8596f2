#pragma once

#include <cstdint>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/FrontEnd.h"

namespace platform {

// A wall clock that starts at the real time and moves only when the driver steps a frame, so
// a run of N frames is deterministic and as fast as its computation.
class SimulatedClock final : public engine::IWallClock {
public:
    SimulatedClock();
    engine::DateTime UtcNow() override { return m_now; }
    int64_t LocalUtcOffsetSeconds() override { return m_offset; }
    void Set(engine::DateTime utc) { m_now = utc.WithKind(engine::DateTime::Kind::UTC); }
    void SetLocalUtcOffset(int64_t seconds) { m_offset = seconds; }
    void Advance(double seconds);

private:
    engine::DateTime m_now;
    int64_t m_offset = 0;
};

}  // namespace platform
