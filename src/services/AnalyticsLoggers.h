#pragma once

#include <atomic>
#include <memory>

#include "engine/FrontEnd.h"
#include "services/AnalyticsLoggerBase.h"

namespace tessel {

// Forwards events to the analytics service installed in Services, once its dependency check
// has passed; events before that, or with the service unavailable, are dropped.
class AnalyticsServiceLogger : public AnalyticsLoggerBase {
public:
    void Init() override;
    void ReportEvent(const std::string& userID, const std::string& sessionID,
                     engine::DateTime timestamp, const std::string& eventID,
                     const AnalyticsParameters& parameters) override;

    // The service kept after a passed check, or null.
    engine::services::IAnalyticsService* Instance() const {
        return m_instance ? m_instance->load() : nullptr;
    }

private:
    // Shared with the check's continuation, which may outlive the logger or run elsewhere.
    std::shared_ptr<std::atomic<engine::services::IAnalyticsService*>> m_instance;
};

// Takes every event and keeps none; a scene uses it where a console or file sink would sit.
class ConsoleAnalyticsLogger : public AnalyticsLoggerBase {
public:
    void ReportEvent(const std::string&, const std::string&, engine::DateTime, const std::string&,
                     const AnalyticsParameters&) override {}
};

// Takes every event and keeps none.
class LocalFileAnalyticsLogger : public AnalyticsLoggerBase {
public:
    void ReportEvent(const std::string&, const std::string&, engine::DateTime, const std::string&,
                     const AnalyticsParameters&) override {}
};

}  // namespace tessel
