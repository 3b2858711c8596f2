#include "platform/desktop/DesktopFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace fs = std::filesystem;

std::optional<std::string> DesktopFileSystem::ReadFile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

std::optional<std::string> DesktopFileSystem::ReadRegularFile(const std::string& path,
                                                              size_t maxBytes,
                                                              std::string& reason) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        reason = "there is no file '" + path + "'";
        return std::nullopt;
    }
    if (fs::is_directory(status)) {
        reason = "'" + path + "' is a folder, not a file";
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        reason = "'" + path + "' is not a regular file (a pipe, a device or a socket)";
        return std::nullopt;
    }
    // Non-blocking, in case the name was swapped for a pipe since the look above.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        reason = "cannot open '" + path + "': " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::string text;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok) reason = "'" + path + "' is not a regular file";
    if (ok && static_cast<uint64_t>(info.st_size) > maxBytes) {
        reason = "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes";
        ok = false;
    }
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = "cannot read '" + path + "': " + std::strerror(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else if (text.size() + static_cast<size_t>(n) > maxBytes) {
            reason = "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes";
            ok = false;
        } else {
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return text;
}

namespace {

// Writes every byte to an open file and forces the data (and the size that reads it back) to
// the disk with `sync`; false on any failure. Closes the file.
bool WriteAndSync(int fd, std::string_view data, const DesktopFileSystem::Sync& sync) {
    bool ok = true;
    size_t done = 0;
    while (ok && done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
        } else {
            done += static_cast<size_t>(n);
        }
    }
    if (ok && sync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    return ok;
}

}  // namespace

DesktopFileSystem::DesktopFileSystem(Sync sync) : m_sync(std::move(sync)) {
    if (!m_sync) m_sync = [](int fd) { return ::fdatasync(fd); };
}

bool DesktopFileSystem::WriteFile(const std::string& path, std::string_view data) {
    std::error_code ec;
    // A profile kept behind a symbolic link stays a link: the new text replaces what it names.
    fs::path target(path);
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
        const fs::path link = fs::read_symlink(target, ec);
        if (ec) break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // The new text goes beside the old file, reaches the disk, and only then replaces it, so a
    // crash or power loss leaves the old file or the new one, never a part of either. Every
    // write makes a temporary file of its own (created exclusively), so a second writer can
    // never empty the one another is about to rename. The folder is not synced after the
    // rename: that would only save the newest file from a power cut (the old one is a sound
    // outcome) and costs more than the write itself.
    std::string temp = target.string() + TEMP_SUFFIX + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    (void)::fchmod(fd, 0644);  // as any other file the game writes, not mkostemp's 0600
    if (!WriteAndSync(fd, data, m_sync)) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool DesktopFileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool DesktopFileSystem::IsSymbolicLink(const std::string& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

bool DesktopFileSystem::RemoveFile(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool DesktopFileSystem::Rename(const std::string& from, const std::string& to) {
    // Never over an existing name: that file would be lost.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return false;
    fs::rename(from, to, ec);
    return !ec;
}

bool DesktopFileSystem::CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

std::vector<std::string> DesktopFileSystem::ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platform
