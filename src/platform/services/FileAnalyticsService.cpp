#include "platform/services/FileAnalyticsService.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace platform {

namespace {
// ISO 8601 in universal time with milliseconds, the form spreadsheets read.
std::string IsoTime(engine::DateTime utc) {
    char buffer[40];
    const int64_t millis = (utc.Ticks() / 10'000) % 1000;
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.Year(),
                  utc.Month(), utc.Day(), utc.Hour(), utc.Minute(), utc.Second(),
                  static_cast<int>(millis));
    return buffer;
}
}  // namespace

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

void FileAnalyticsService::LogEvent(std::string_view name,
                                    std::span<const tessel::AnalyticsParameter> parameters) {
    Append(name, parameters);
}

void FileAnalyticsService::Append(std::string_view name,
                                  std::span<const tessel::AnalyticsParameter> parameters) {
    if (!m_settings.Bool(ENABLED_KEY, true)) return;
    engine::Json line = engine::Json::object();
    line["event"] = std::string(name);
    line["time"] = IsoTime(engine::Clock::UtcNow());
    line["user"] = m_userID;
    line["session"] = m_sessionID;
    engine::Json values = engine::Json::object();
    for (const auto& parameter : parameters) {
        std::visit([&](const auto& v) { values[parameter.name] = v; }, parameter.value);
    }
    line["parameters"] = std::move(values);
    const std::string text =
        line.dump(-1, ' ', false, engine::Json::error_handler_t::replace) + "\n";

    // One write of a whole line in append mode: lines of two runs never interleave.
    const std::string path = FilePath();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ok = (::close(fd) == 0) && ok;
    }
    if (!ok && !m_warned) {
        m_warned = true;
        engine::Log::Warning("Could not write analytics to " + path + ": " + std::strerror(errno));
    }
}

}  // namespace platform
