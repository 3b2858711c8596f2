#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/FrontEnd.h"

namespace platform {

// Device facts and system actions on a Linux desktop.
class DesktopPlatform final : public engine::IPlatform {
public:
    // `dataDir` overrides the player's data folder (default: $XDG_DATA_HOME/tessel, or
    // ~/.local/share/tessel).
    explicit DesktopPlatform(engine::IFileSystem& files, std::string dataDir = {});
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // The lock file in the data folder that the running game holds.
    static constexpr const char* LOCK_FILE_NAME = "tessel.lock";

    std::string PersistentDataPath() override;
    std::string Version() override;
    std::string DeviceModel() override;
    std::string OperatingSystem() override;
    std::string SystemLanguage() override;
    std::string DeviceUniqueIdentifier() override;
    bool OpenURL(const std::string& url) override;
    bool StartProgram(const std::string& path, const std::vector<std::string>& args) override;
    void MemoryCleanup() override {}
    // An advisory lock (flock) on the lock file, which the system lets go when the process ends.
    bool HoldDataLock() override;

    // Turns a locale such as "de_DE.UTF-8" into the device-language name the string index uses
    // ("German", "Portuguese", "ChineseTraditional"); "Unknown" for "C", "POSIX", "" and
    // languages without a name.
    static std::string LanguageFromLocale(const std::string& locale);
    // The device language from LC_ALL, then LC_MESSAGES, then LANG: the first one set decides.
    static std::string LanguageFromEnvironment(
        const std::function<const char*(const char*)>& getenv);
    // $XDG_DATA_HOME/tessel, else <home>/.local/share/tessel with the home from $HOME or, when
    // that is empty, the password database; only absolute paths count. Empty when there is no
    // home at all.
    static std::string DefaultDataDir();
    static std::string DefaultDataDir(const std::function<const char*(const char*)>& getenv,
                                      const std::function<std::string()>& passwordHome);
    // The file a "file://" address names when it is a file inside the resource folder.
    static std::optional<std::string> ResourceDocument(const std::string& url);

    // Tests set the device language here instead of in the environment; empty reads the
    // environment again.
    void SetSystemLanguage(std::string name) { m_systemLanguage = std::move(name); }

private:
    engine::IFileSystem& m_files;
    std::string m_dataDir;
    std::string m_deviceId;
    std::string m_systemLanguage;
    int m_lockFd = -1;  // the open lock file while the data folder is held
};

}  // namespace platform
