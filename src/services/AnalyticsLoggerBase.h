#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace tessel {

// A value of an event parameter. The empty alternative stands for a value the reporter did not
// have; loggers that forward events refuse it.
using AnalyticsValue =
    std::variant<std::monostate, std::string, int32_t, int64_t, float, double, bool>;
// Named values in the order the reporter added them.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// A component below the analytics manager that takes every reported event somewhere.
class AnalyticsLoggerBase : public engine::Component {
public:
    virtual void Init() {}
    virtual void Terminate() {}
    virtual void ReportEvent(const std::string& userID, const std::string& sessionID,
                             engine::DateTime timestamp, const std::string& eventID,
                             const AnalyticsParameters& parameters) = 0;
};

}  // namespace tessel
