/*
 * Turns reported events into calls on the installed analytics service. Init asks the service to
 * check its dependencies and publishes the pointer only when the check reports status 0.
 * ReportEvent reads that pointer, converts the parameters and logs the event, turning standard
 * exceptions into a warning.
 */
#include "services/AnalyticsLoggers.h"

#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/FrontEnd.h"
#include "engine/Log.h"
#include "services/Services.h"
#include "util/Format.h"

namespace tessel {

namespace {
// Narrows the value types to the three passed on here: text, double and 64-bit integer. An int32_t
// 7 becomes an int64_t 7, and a float becomes a double. A missing value throws, which ReportEvent
// catches.
engine::services::AnalyticsParameter ToServiceParameter(const std::string& name,
                                                        const AnalyticsValue& value) {
    return std::visit(
        [&](const auto& v) -> engine::services::AnalyticsParameter {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                throw std::invalid_argument("parameter '" + name + "' has no value");
            } else if constexpr (std::is_same_v<T, std::string>) {
                return {name, v};
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return {name, static_cast<double>(v)};
            } else if constexpr (std::is_same_v<T, bool>) {
                // Needs its own branch, as the last one would turn true into the integer 1.
                return {name, std::string(v ? "True" : "False")};
            } else {
                return {name, static_cast<int64_t>(v)};
            }
        },
        value);
}
}  // namespace

void AnalyticsServiceLogger::Init() {
    // Holds null until the check passes, so ReportEvent drops events in the meantime.
    m_instance = std::make_shared<std::atomic<engine::services::IAnalyticsService*>>(nullptr);
    engine::services::IAnalyticsService* service = Services::Analytics();
    if (!service) {
        engine::Log::Info("No analytics service is installed; events stay in the game");
        return;
    }
    // The continuation holds only a weak reference, so if the logger is gone by then, lock fails
    // and nothing is stored.
    std::weak_ptr<std::atomic<engine::services::IAnalyticsService*>> slot = m_instance;
    service->CheckDependenciesAsync([slot, service](int status) {
        if (status != 0) {
            engine::Log::Error(Format("The analytics service is unavailable (status {0})", status));
            return;
        }
        if (auto kept = slot.lock()) kept->store(service);
    });
}

void AnalyticsServiceLogger::ReportEvent(const std::string& userID, const std::string& sessionID,
                                         engine::DateTime, const std::string& eventID,
                                         const AnalyticsParameters& parameters) {
    engine::services::IAnalyticsService* service = Instance();
    if (!service) return;
    try {
        // The outside service knows the player by its own means; the desktop one by ours.
        service->SetIdentifiers(userID, sessionID);
        if (parameters.empty()) {
            service->LogEvent(eventID);
            return;
        }
        // All parameters are converted before anything is logged, so one missing value drops the
        // whole event and never sends part of it.
        std::vector<engine::services::AnalyticsParameter> converted;
        converted.reserve(parameters.size());
        for (const auto& [name, value] : parameters)
            converted.push_back(ToServiceParameter(name, value));
        service->LogEvent(eventID, converted);
    } catch (const std::exception& e) {
        engine::Log::Warning(Format("Failed to log analytic event '{0}' ({1})", eventID, e.what()));
    }
}

}  // namespace tessel
