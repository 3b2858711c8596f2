/*
 * Formats UTC timestamps and appends lines to files through plain POSIX calls, reporting failure
 * by return value.
 */
#include "platform/services/JsonLines.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

std::string IsoTime(engine::DateTime utc) {
    char buffer[40];
    // A tick is 100 ns: 12'345'678 ticks are 1234 ms, leaving 234.
    const int64_t millis = (utc.Ticks() / 10'000) % 1000;
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.Year(),
                  utc.Month(), utc.Day(), utc.Hour(), utc.Minute(), utc.Second(),
                  static_cast<int>(millis));
    return buffer;
}

bool AppendLine(const std::string& path, const std::string& line) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // Close runs even after a short write, and a failed close also makes the result false.
    ok = (::close(fd) == 0) && ok;
    return ok;
}

}  // namespace platform
