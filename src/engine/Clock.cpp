/*
 * Gives the game its time through a replaceable source that starts as the system clock. Now is
 * built from the source's universal time and offset, so installing another source changes both
 * together.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/FrontEnd.h"

namespace engine {

namespace {
class SystemClock final : public IWallClock {
public:
    DateTime UtcNow() override {
        using namespace std::chrono;
        const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch());
        // One microsecond is ten 100-nanosecond ticks, hence the factor; the epoch's ticks move
        // the count from 1970 to year 1.
        return DateTime(DateTime::UnixEpoch().Ticks() + since.count() * 10, DateTime::Kind::UTC);
    }
    int64_t LocalUtcOffsetSeconds() override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local.tm_gmtoff;
    }
};

SystemClock g_systemClock;
IWallClock* g_source = &g_systemClock;
}  // namespace

DateTime Clock::UtcNow() {
    return g_source->UtcNow();
}

DateTime Clock::Now() {
    const auto local = UtcNow().AddSeconds(static_cast<double>(LocalUtcOffsetSeconds()));
    // If the offset would push the time out of DateTime's range, the unshifted time is returned,
    // labelled local.
    return local ? local->WithKind(DateTime::Kind::LOCAL)
                 : UtcNow().WithKind(DateTime::Kind::LOCAL);
}

int64_t Clock::LocalUtcOffsetSeconds() {
    return g_source->LocalUtcOffsetSeconds();
}

void Clock::SetSource(IWallClock* source) {
    g_source = source ? source : &g_systemClock;
}

IWallClock* Clock::Source() {
    return g_source;
}

IWallClock& Clock::System() {
    return g_systemClock;
}

}  // namespace engine
