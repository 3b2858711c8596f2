/*
 * Filters log messages by level and hands each to the installed sink, or to standard error when
 * there is none. The sink and the minimum level live in one mutex-guarded state that Write and
 * both setters share. LogCapture builds on the same hook: it installs itself as the sink and puts
 * the earlier one back when destroyed.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    LogLevel minimum = LogLevel::INFO;
};

LogState& TheLogState() {
    static LogState state;
    return state;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::INFO:
            return "info";
        case LogLevel::WARNING:
            return "warning";
        case LogLevel::ERROR:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = TheLogState();
    Sink sink;
    {
        std::lock_guard lock(state.mutex);
        if (level < state.minimum) return;
        // Copied so that the call below runs outside the lock: a sink may then log or replace the
        // sink itself without deadlocking.
        sink = state.sink;
    }
    if (sink) {
        sink(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    auto& state = TheLogState();
    std::lock_guard lock(state.mutex);
    std::swap(state.sink, sink);
    return sink;
}

void Log::SetMinimumLevel(LogLevel level) {
    auto& state = TheLogState();
    std::lock_guard lock(state.mutex);
    state.minimum = level;
}

LogCapture::LogCapture() {
    m_previous = Log::SetSink([this](LogLevel level, std::string_view message) {
        m_entries.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() {
    // Captures that overlap must end in reverse order, or a sink pointing at a dead capture is put
    // back.
    Log::SetSink(m_previous);
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& e : m_entries) {
        if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const auto& e : m_entries)
        n += e.level == level ? 1 : 0;
    return n;
}

}  // namespace engine
