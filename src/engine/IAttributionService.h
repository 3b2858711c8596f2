#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessel {

// Text values of one attribution event, in the order they were added.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

// The outside service that records install-attribution events: a name and text values. The
// game reaches it only through this interface; the platform hands in an implementation (see
// Services).
class IAttributionService {
public:
    virtual ~IAttributionService() = default;

    virtual void RecordEvent(std::string_view name, const AttributionValues& values) = 0;
};

}  // namespace tessel
