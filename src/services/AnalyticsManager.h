#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Instance.h"
#include "services/AnalyticsLoggerBase.h"
#include "startup/ManagerBase.h"

namespace tessel {

// The one door for usage events: stamps each with the user, the session and the time and
// hands it to every logger component below the manager.
class AnalyticsManager : public ManagerBase {
public:
    // The first manager created; cleared when it is freed.
    static inline engine::Instance<AnalyticsManager> instance{"AnalyticsManager"};
    // Raised once at the end of Init.
    static engine::Event<> OnInitialized;

    AnalyticsManager();
    ~AnalyticsManager() override;

    void Init() override;

    void ReportEvent(const std::string& eventID, const AnalyticsParameters& parameters = {});
    void ReportEvent(const std::string& eventID, const std::string& key, AnalyticsValue value);
    void ReportEvent(const std::string& eventID, const std::string& key0, AnalyticsValue param0,
                     const std::string& key1, AnalyticsValue param1);
    void ReportEvent(const std::string& eventID, const std::string& key0, AnalyticsValue param0,
                     const std::string& key1, AnalyticsValue param1, const std::string& key2,
                     AnalyticsValue param2);

    // Events pass on only while tracking; Init turns it on.
    bool tracking() const { return m_tracking; }
    void tracking(bool on) { m_tracking = on; }

    // "xxxx-xxxx-xxxx" from the device identifier, made on first use.
    static const std::string& userID();
    // A random 128-bit identifier in 8-4-4-4-12 hexadecimal form, made once per run.
    static const std::string& sessionID();
    // The user identifier a device identifier gives.
    static std::string MakeUserID(std::string_view deviceIdentifier);
    // A fresh session identifier.
    static std::string MakeSessionID();

    const std::vector<AnalyticsLoggerBase*>& Loggers() const { return m_loggers; }

protected:
    void OnApplicationQuit() override;

private:
    std::vector<AnalyticsLoggerBase*> m_loggers;
    bool m_tracking = false;
};

}  // namespace tessel
