#pragma once

#include <cstdint>

#include "engine/DateTime.h"

namespace engine {

class IWallClock;

// The wall clock the game reads. The front end installs its source; tests install their own.
class Clock {
public:
    static DateTime Now();     // local time
    static DateTime UtcNow();  // universal time
    static int64_t LocalUtcOffsetSeconds();

    // The installed source is not owned; nullptr restores the system clock.
    static void SetSource(IWallClock* source);
    static IWallClock* Source();
    // The operating system's clock, whatever source is installed.
    static IWallClock& System();
};

}  // namespace engine
