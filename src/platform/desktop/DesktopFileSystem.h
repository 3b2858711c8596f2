#pragma once

#include <functional>

#include "engine/FrontEnd.h"

namespace platform {

// The operating system's files through std::filesystem.
class DesktopFileSystem final : public engine::IFileSystem {
public:
    // Forces an open file's data to the disk; 0 on success, as fdatasync.
    using Sync = std::function<int(int fd)>;
    // Temporary files of a write are named "<file>.tmp.XXXXXX" beside the file.
    static constexpr const char* TEMP_SUFFIX = ".tmp.";

    // `sync` replaces fdatasync, for tests that make the disk fail or slow.
    explicit DesktopFileSystem(Sync sync = {});

    std::optional<std::string> ReadFile(const std::string& path) override;
    std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes,
                                               std::string& reason) override;
    bool WriteFile(const std::string& path, std::string_view data) override;
    bool Exists(const std::string& path) override;
    bool IsSymbolicLink(const std::string& path) override;
    bool RemoveFile(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool CreateDirectories(const std::string& path) override;
    std::vector<std::string> ListFiles(const std::string& folder) override;

private:
    Sync m_sync;
};

}  // namespace platform
