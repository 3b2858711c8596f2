#pragma once

#include <string>

#include "engine/FrontEnd.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

// The desktop analytics service: every event becomes one JSON line of "analytics.jsonl" in the
// player's data folder, so a designer can read the play statistics:
//
//   {"event":"sessionStarted","time":"2026-12-23T03:40:00.123Z","user":"...","session":"...",
//    "parameters":{"appVersion":"0.1.0"}}
//
// The setting "analytics.file.enabled" (default true) switches the file off.
class FileAnalyticsService final : public engine::services::IAnalyticsService {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* ENABLED_KEY = "analytics.file.enabled";

    explicit FileAnalyticsService(ServiceSettings settings = {})
        : m_settings(std::move(settings)) {}

    // Passes at once (status 0): the file needs nothing beyond the data folder.
    void CheckDependenciesAsync(std::function<void(int status)> done) override;
    void SetIdentifiers(const std::string& userID, const std::string& sessionID) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name,
                  std::span<const engine::services::AnalyticsParameter> parameters) override;

    // The file's path in the current data folder.
    static std::string FilePath();

private:
    void Append(std::string_view name,
                std::span<const engine::services::AnalyticsParameter> parameters);

    ServiceSettings m_settings;
    std::string m_userID;
    std::string m_sessionID;
    bool m_warned = false;
};

}  // namespace platform
