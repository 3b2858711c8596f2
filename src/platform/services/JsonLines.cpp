#include "platform/services/JsonLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

namespace {

// Where the last whole line of an open file ends: its size when it ends in a line break (or is
// empty), else just after the last line break; -1 when it cannot be read.
off_t EndOfWholeLines(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return -1;
    off_t end = info.st_size;
    char buffer[4096];
    while (end > 0) {
        const off_t start =
            end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
        const ssize_t n = ::pread(fd, buffer, static_cast<size_t>(end - start), start);
        if (n != end - start) return -1;
        for (ssize_t i = n; i > 0; --i) {
            if (buffer[i - 1] == '\n') return start + i;
        }
        end = start;
    }
    return 0;
}

}  // namespace

bool AppendLine(const std::string& path, const std::string& line) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // Half a line an earlier run left (a full disk, a crash mid-write) would glue this one onto
    // it and stop every JSON reader there: cut it back first.
    const off_t whole = EndOfWholeLines(fd);
    struct stat info {};
    if (whole >= 0 && ::fstat(fd, &info) == 0 && whole < info.st_size) (void)::ftruncate(fd, whole);
    const ssize_t written = ::write(fd, line.data(), line.size());
    bool ok = written == static_cast<ssize_t>(line.size());
    const int writeError = ok ? 0 : (written < 0 ? errno : ENOSPC);
    if (!ok && written > 0) {
        // A part of the line reached the file: take it back, unless another run has appended
        // after it since.
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        if (end >= written && ::fstat(fd, &info) == 0 && info.st_size == end)
            (void)::ftruncate(fd, end - written);
    }
    ok = (::close(fd) == 0) && ok;
    if (writeError != 0) errno = writeError;
    return ok;
}

}  // namespace platform
