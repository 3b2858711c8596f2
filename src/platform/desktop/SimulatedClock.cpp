/*
 * Reads the system time and UTC offset once; Advance keeps the current time when AddSeconds yields
 * nothing.
 */
#include "platform/desktop/SimulatedClock.h"

namespace platform {

SimulatedClock::SimulatedClock()
    : m_now(engine::Clock::System().UtcNow()),
      m_offset(engine::Clock::System().LocalUtcOffsetSeconds()) {}

void SimulatedClock::Advance(double seconds) {
    if (auto next = m_now.AddSeconds(seconds)) m_now = *next;
}

}  // namespace platform
