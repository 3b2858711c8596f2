#include "platform/desktop/DesktopPlatform.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/Log.h"
#include "engine/Resources.h"

#ifndef TESSEL_VERSION
#define TESSEL_VERSION "0.0.0"
#endif

extern char** environ;

namespace platform {

namespace fs = std::filesystem;

namespace {
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}
}  // namespace

DesktopPlatform::DesktopPlatform(engine::IFileSystem& files, std::string dataDir)
    : m_files(files), m_dataDir(dataDir.empty() ? DefaultDataDir() : std::move(dataDir)) {
    while (m_dataDir.size() > 1 && m_dataDir.back() == '/')
        m_dataDir.pop_back();
}

std::string DesktopPlatform::DefaultDataDir() {
    std::string base = Env("XDG_DATA_HOME");
    if (base.empty() || base[0] != '/') {
        const std::string home = Env("HOME");
        base = (home.empty() ? std::string(".") : home) + "/.local/share";
    }
    return base + "/tessel";
}

std::string DesktopPlatform::PersistentDataPath() {
    m_files.CreateDirectories(m_dataDir);
    return m_dataDir;
}

std::string DesktopPlatform::Version() {
    return TESSEL_VERSION;
}

std::string DesktopPlatform::DeviceModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (in && std::getline(in, model) && !model.empty()) return model;
    return "Desktop";
}

std::string DesktopPlatform::OperatingSystem() {
    utsname u{};
    if (uname(&u) == 0) return std::string(u.sysname) + " " + u.release;
    return "Linux";
}

std::string DesktopPlatform::LanguageFromLocale(const std::string& locale) {
    static const std::pair<const char*, const char*> LANGUAGES[] = {
        {"en", "English"},   {"es", "Spanish"},    {"fr", "French"},   {"de", "German"},
        {"it", "Italian"},   {"pt", "Portuguese"}, {"nl", "Dutch"},    {"ru", "Russian"},
        {"pl", "Polish"},    {"tr", "Turkish"},    {"sv", "Swedish"},  {"da", "Danish"},
        {"nb", "Norwegian"}, {"no", "Norwegian"},  {"fi", "Finnish"},  {"ja", "Japanese"},
        {"ko", "Korean"},    {"zh", "Chinese"},    {"ar", "Arabic"},   {"el", "Greek"},
        {"cs", "Czech"},     {"hu", "Hungarian"},  {"ro", "Romanian"}, {"uk", "Ukrainian"},
        {"ca", "Catalan"},   {"id", "Indonesian"}, {"th", "Thai"},     {"vi", "Vietnamese"},
        {"he", "Hebrew"},
    };
    std::string code;
    for (char ch : locale) {
        if (!std::isalpha(static_cast<unsigned char>(ch))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    for (const auto& [c, name] : LANGUAGES) {
        if (code == c) return name;
    }
    return "English";
}

std::string DesktopPlatform::SystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string v = Env(var);
        if (!v.empty() && v != "C" && v != "POSIX") return LanguageFromLocale(v);
    }
    return "English";
}

std::string DesktopPlatform::DeviceUniqueIdentifier() {
    if (!m_deviceId.empty()) return m_deviceId;
    // A random identifier made once and kept in the data folder: stable for this player on this
    // machine, and it reveals nothing about the machine.
    const std::string path = PersistentDataPath() + "/device-id";
    if (auto stored = m_files.ReadFile(path)) {
        std::string id = *stored;
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back())))
            id.pop_back();
        bool ok = id.size() == 32;
        for (char ch : id)
            ok = ok && std::isxdigit(static_cast<unsigned char>(ch));
        if (ok) return m_deviceId = id;
    }
    std::random_device device;
    static const char HEX[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i)
        id += HEX[device() & 15u];
    if (!m_files.WriteFile(path, id + "\n")) {
        engine::Log::Warning("Could not store the device identifier in " + path);
    }
    return m_deviceId = id;
}

bool DesktopPlatform::StartProgram(const std::string& path, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // No shell: the arguments reach the program exactly as given.
    const int rc = posix_spawnp(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        engine::Log::Warning("Could not start '" + path + "'");
        return false;
    }
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reap it when it ends
    return true;
}

bool DesktopPlatform::OpenURL(const std::string& url) {
    // Web addresses, and the game's own documents: anything else could make the opener run a
    // local file.
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 ||
                     url.rfind("mailto:", 0) == 0;
    if (web) return StartProgram("xdg-open", {url});
    if (auto document = ResourceDocument(url)) return StartProgram("xdg-open", {*document});
    engine::Log::Warning("Refusing to open '" + url +
                         "': not a web address nor a document of the game");
    return false;
}

std::optional<std::string> DesktopPlatform::ResourceDocument(const std::string& url) {
    constexpr std::string_view SCHEME = "file://";
    if (url.rfind(SCHEME, 0) != 0 || engine::Resources::Root().empty()) return std::nullopt;
    std::error_code ec;
    const fs::path root = fs::canonical(engine::Resources::Root(), ec);
    if (ec) return std::nullopt;
    const fs::path file = fs::canonical(fs::path(url.substr(SCHEME.size())), ec);
    if (ec || !fs::is_regular_file(file, ec)) return std::nullopt;
    // Inside the resource folder after every link and ".." is resolved.
    const auto [rootEnd, fileIt] =
        std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (rootEnd != root.end()) return std::nullopt;
    return file.string();
}

}  // namespace platform
