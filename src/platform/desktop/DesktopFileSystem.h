/*
 * Declares the std::filesystem implementation of engine::IFileSystem, which the headless driver
 * also hands to its platform and audio objects. The two read methods return an optional, so a
 * failed read stays distinct from an empty file.
 */
#pragma once

#include "engine/FrontEnd.h"

namespace platform {

// The operating system's files through std::filesystem.
class DesktopFileSystem final : public engine::IFileSystem {
public:
    std::optional<std::string> ReadFile(const std::string& path) override;
    std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes,
                                               std::string& reason) override;
    bool WriteFile(const std::string& path, std::string_view data) override;
    bool Exists(const std::string& path) override;
    bool RemoveFile(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool CreateDirectories(const std::string& path) override;
    std::vector<std::string> ListFiles(const std::string& folder) override;
};

}  // namespace platform
