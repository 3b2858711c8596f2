#include "platform/services/FileAttributionService.h"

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
std::string AttributionTime(engine::DateTime utc) {
    char buffer[40];
    const int64_t millis = (utc.Ticks() / 10'000) % 1000;
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.Year(),
                  utc.Month(), utc.Day(), utc.Hour(), utc.Minute(), utc.Second(),
                  static_cast<int>(millis));
    return buffer;
}
}  // namespace

std::string FileAttributionService::FilePath() {
    return engine::Application::PersistentDataPath() + "/" + FILE_NAME;
}

void FileAttributionService::RecordEvent(std::string_view name,
                                         const tessel::AttributionValues& values) {
    // Written by hand so the values keep their order.
    std::string text = "{\"event\":" + engine::Json(std::string(name)).dump() + ",\"time\":" +
                       engine::Json(AttributionTime(engine::Clock::UtcNow())).dump() +
                       ",\"values\":{";
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first) text += ",";
        first = false;
        text += engine::Json(key).dump(-1, ' ', false, engine::Json::error_handler_t::replace) +
                ":" +
                engine::Json(value).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    }
    text += "}}\n";
    const std::string path = FilePath();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ok = (::close(fd) == 0) && ok;
    }
    if (!ok && !m_warned) {
        m_warned = true;
        engine::Log::Warning("Could not write attribution events to " + path + ": " +
                             std::strerror(errno));
    }
}

}  // namespace platform
