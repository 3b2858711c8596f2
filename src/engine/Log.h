#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { INFO, WARNING, ERROR };

// The engine's log. Messages go to standard error unless a sink is installed.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::INFO, message); }
    static void Warning(std::string_view message) { Write(LogLevel::WARNING, message); }
    static void Error(std::string_view message) { Write(LogLevel::ERROR, message); }
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; returns the previous one. An empty sink restores standard error.
    static Sink SetSink(Sink sink);
    static void SetMinimumLevel(LogLevel level);
    static const char* LevelName(LogLevel level);
};

// Collects every message while it lives; tests use it to check what was logged.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return m_entries; }
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
    Log::Sink m_previous;
};

}  // namespace engine
