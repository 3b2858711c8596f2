#pragma once

#include <string>
#include <vector>

namespace engine {

class IFileSystem;
class IPlatform;

// How the player points: a mouse (desktop) or a finger (phones and the web build). Texts that
// tell the player what to do pick their verb from it ("click" or "tap").
enum class PointerKind { MOUSE, TOUCH };

// The application as the game sees it: quitting, device facts, the player's data folder, and
// the two ways of handing something to the operating system.
class Application {
public:
    static void Quit() { s_quitRequested = true; }
    static bool IsQuitRequested() { return s_quitRequested; }

    static std::string PersistentDataPath();
    static std::string Version();
    static std::string DeviceModel();
    static std::string OperatingSystem();
    static std::string SystemLanguage();
    static std::string DeviceUniqueIdentifier();
    static bool OpenURL(const std::string& url);
    static bool StartProgram(const std::string& path, const std::vector<std::string>& args);
    static void MemoryCleanup();
    // True when this process holds the data folder (or there is no platform to share it with).
    static bool HoldDataLock();
    static PointerKind GetPointerKind();

    static IFileSystem* Files() { return s_files; }
    static IPlatform* Platform() { return s_platform; }

    // Installed by the engine; both are borrowed.
    static void Install(IPlatform* platform, IFileSystem* files) {
        s_platform = platform;
        s_files = files;
        s_quitRequested = false;
    }

private:
    static inline bool s_quitRequested = false;
    static inline IPlatform* s_platform = nullptr;
    static inline IFileSystem* s_files = nullptr;
};

}  // namespace engine
