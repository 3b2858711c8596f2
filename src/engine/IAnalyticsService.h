#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tessel {

// One named value of an event as the analytics service takes it.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double, int64_t> value;
};

// The outside service that records usage events. The game reaches it only through this
// interface; the platform hands in an implementation (see Services).
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    // Checks that the service can run and reports a status to `done` (0 = available). The call
    // may come at once or later, on any thread.
    virtual void CheckDependenciesAsync(std::function<void(int status)> done) = 0;
    // The user and session the following events belong to; the service stamps the time itself.
    virtual void SetIdentifiers(const std::string& userID, const std::string& sessionID) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name,
                          std::span<const AnalyticsParameter> parameters) = 0;
};

}  // namespace tessel
