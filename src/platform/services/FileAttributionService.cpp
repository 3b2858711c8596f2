/*
 * Appends attribution events to a file as lines of JSON, joined as text around strings that the
 * JSON library has escaped. Between events it keeps only the flag that limits the failure warning
 * to one per object.
 */
#include "platform/services/FileAttributionService.h"

#include <cerrno>
#include <cstring>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "platform/services/JsonLines.h"

namespace platform {

std::string FileAttributionService::FilePath() {
    return engine::Application::PersistentDataPath() + "/" + FILE_NAME;
}

void FileAttributionService::RecordEvent(std::string_view name,
                                         const engine::services::AttributionValues& values) {
    // Written by hand so the values keep their order.
    std::string text = "{\"event\":" + engine::Json(std::string(name)).dump() +
                       ",\"time\":" + engine::Json(IsoTime(engine::Clock::UtcNow())).dump() +
                       ",\"values\":{";
    // A comma goes before every pair but the first: a=1 and b=2 give "a":"1","b":"2", and an empty
    // list gives "values":{}.
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first) text += ",";
        first = false;
        // Bytes that are not valid UTF-8 are replaced here; the default handling would throw.
        text += engine::Json(key).dump(-1, ' ', false, engine::Json::error_handler_t::replace) +
                ":" +
                engine::Json(value).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    }
    text += "}}\n";
    const std::string path = FilePath();
    if (!AppendLine(path, text) && !m_warned) {
        m_warned = true;
        engine::Log::Warning("Could not write attribution events to " + path + ": " +
                             std::strerror(errno));
    }
}

}  // namespace platform
