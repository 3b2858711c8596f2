#pragma once

#include <string>
#include <vector>

#include "engine/FrontEnd.h"
#include "platform/desktop/DesktopFileSystem.h"
#include "platform/desktop/DesktopPlatform.h"

namespace platform {

// The data folder of a page: files in Emscripten's file system, mounted on IndexedDB by the
// page's start-up script. Every change in the folder is written through to IndexedDB at once,
// so a closed tab or a killed browser loses nothing. When the browser refuses storage (private
// mode, quota) or another tab holds the game's data, writes there fail, so the game gives its
// usual warning and plays on.
class WebFileSystem final : public engine::IFileSystem {
public:
    explicit WebFileSystem(std::string dataDir) : m_dataDir(std::move(dataDir)) {}
    std::optional<std::string> ReadFile(const std::string& path) override {
        return m_files.ReadFile(path);
    }
    std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes,
                                               std::string& reason) override {
        return m_files.ReadRegularFile(path, maxBytes, reason);
    }
    bool WriteFile(const std::string& path, std::string_view data) override;
    bool Exists(const std::string& path) override { return m_files.Exists(path); }
    bool RemoveFile(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool CreateDirectories(const std::string& path) override {
        return m_files.CreateDirectories(path);
    }
    std::vector<std::string> ListFiles(const std::string& folder) override {
        return m_files.ListFiles(folder);
    }

    // Whether this page may write the data folder (storage works and it holds the data lock).
    static bool MayWrite();

private:
    bool InData(const std::string& path) const;
    bool Changed(bool ok);

    DesktopFileSystem m_files;
    std::string m_dataDir;
};

// Device facts in a browser: the language from navigator.languages, web addresses opened in a
// new tab without a way back to this page, no programs started.
class WebPlatform final : public engine::IPlatform {
public:
    WebPlatform(engine::IFileSystem& files, const std::string& dataDir)
        : m_desktop(files, dataDir) {}
    std::string PersistentDataPath() override { return m_desktop.PersistentDataPath(); }
    std::string Version() override { return m_desktop.Version(); }
    std::string DeviceModel() override { return "Web browser"; }
    std::string OperatingSystem() override;
    std::string SystemLanguage() override;
    std::string DeviceUniqueIdentifier() override { return m_desktop.DeviceUniqueIdentifier(); }
    bool OpenURL(const std::string& url) override;
    bool StartProgram(const std::string& path, const std::vector<std::string>& args) override;
    void MemoryCleanup() override {}
    // Held when the page's start-up got the browser's data lock (navigator.locks): a second
    // tab of the game does not get it and plays without saving.
    bool HoldDataLock() override;
    // A phone or tablet (a coarse pointer) reads "tap"; a browser with a mouse reads "click".
    engine::PointerKind GetPointerKind() override;

private:
    DesktopPlatform m_desktop;
};

}  // namespace platform
