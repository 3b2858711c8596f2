#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A point in calendar time: 100-nanosecond ticks since 0001-01-01 00:00:00, with a kind that
// says whether it is local time, universal time or neither.
class DateTime {
public:
    enum class Kind { UNSPECIFIED, LOCAL, UTC };

    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
    // 9999-12-31 23:59:59.9999999
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999LL;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, Kind kind = Kind::UNSPECIFIED)
        : m_ticks(ticks), m_kind(kind) {}

    // Nothing when the fields do not name a real date and time.
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0,
                                             Kind kind = Kind::UNSPECIFIED);
    static constexpr DateTime MinValue() { return DateTime(0); }
    static DateTime UnixEpoch() { return DateTime(621'355'968'000'000'000LL, Kind::UTC); }

    constexpr int64_t Ticks() const { return m_ticks; }
    constexpr Kind GetKind() const { return m_kind; }
    DateTime WithKind(Kind kind) const { return DateTime(m_ticks, kind); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((m_ticks / (3600 * TICKS_PER_SECOND)) % 24); }
    int Minute() const { return static_cast<int>((m_ticks / (60 * TICKS_PER_SECOND)) % 60); }
    int Second() const { return static_cast<int>((m_ticks / TICKS_PER_SECOND) % 60); }
    // 0 = Sunday.
    int DayOfWeek() const { return static_cast<int>((m_ticks / TICKS_PER_DAY + 1) % 7); }
    DateTime Date() const { return DateTime(m_ticks - m_ticks % TICKS_PER_DAY, m_kind); }

    // Nothing when the result leaves the representable range or is not a number.
    std::optional<DateTime> AddSeconds(double seconds) const;
    std::optional<DateTime> AddTicks(int64_t ticks) const;
    std::optional<DateTime> AddDays(double days) const { return AddSeconds(days * 86400.0); }
    double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(m_ticks - earlier.m_ticks) / TICKS_PER_SECOND;
    }

    // Local and universal time differ by the platform clock's offset.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // "yyyy-MM-dd HH:mm:ss", for logs.
    std::string ToString() const;

    constexpr bool operator==(const DateTime& o) const { return m_ticks == o.m_ticks; }
    constexpr auto operator<=>(const DateTime& o) const { return m_ticks <=> o.m_ticks; }

private:
    void Civil(int& year, int& month, int& day) const;

    int64_t m_ticks = 0;
    Kind m_kind = Kind::UNSPECIFIED;
};

}  // namespace engine
