/*
 * Turns analytics events into lines of JSON and appends them to a file in the data folder. Both
 * LogEvent forms end in Append, which adds the identifiers last given to SetIdentifiers; events
 * logged before that call carry empty ones.
 */
#include "platform/services/FileAnalyticsService.h"

#include <cerrno>
#include <cstring>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "platform/services/JsonLines.h"

namespace platform {

std::string FileAnalyticsService::FilePath() {
    return engine::Application::PersistentDataPath() + "/" + FILE_NAME;
}

void FileAnalyticsService::CheckDependenciesAsync(std::function<void(int status)> done) {
    if (done) done(0);
}

void FileAnalyticsService::SetIdentifiers(const std::string& userID, const std::string& sessionID) {
    m_userID = userID;
    m_sessionID = sessionID;
}

void FileAnalyticsService::LogEvent(std::string_view name) {
    Append(name, {});
}

void FileAnalyticsService::LogEvent(
    std::string_view name, std::span<const engine::services::AnalyticsParameter> parameters) {
    Append(name, parameters);
}

void FileAnalyticsService::Append(
    std::string_view name, std::span<const engine::services::AnalyticsParameter> parameters) {
    if (!m_settings.Bool(ENABLED_KEY, true)) return;
    engine::Json line = engine::Json::object();
    line["event"] = std::string(name);
    line["time"] = IsoTime(engine::Clock::UtcNow());
    line["user"] = m_userID;
    line["session"] = m_sessionID;
    engine::Json values = engine::Json::object();
    for (const auto& parameter : parameters) {
        // The visit stores the value in its own type rather than as text; of two parameters with
        // the same name, the later one wins.
        std::visit([&](const auto& v) { values[parameter.name] = v; }, parameter.value);
    }
    line["parameters"] = std::move(values);
    // Invalid UTF-8 is replaced instead of throwing, and line breaks inside values are escaped, so
    // one event stays on one line.
    const std::string text =
        line.dump(-1, ' ', false, engine::Json::error_handler_t::replace) + "\n";

    const std::string path = FilePath();
    if (!AppendLine(path, text) && !m_warned) {
        // Warns once per service object; later events still try to write.
        m_warned = true;
        engine::Log::Warning("Could not write analytics to " + path + ": " + std::strerror(errno));
    }
}

}  // namespace platform
