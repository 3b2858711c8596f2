/*
 * Gives the game its data folder, an exclusive lock on it, facts about the machine and player, and
 * a way to open links. The data folder is settled at construction, and the lock and the stored
 * identifier both go through the call that creates it first. Language and folder lookups take
 * their environment as functions, so the same rules run on any source of values. Opening a link
 * first decides whether it is allowed and only then starts the system's opener as a separate
 * process.
 */
#include "platform/desktop/DesktopPlatform.h"

#include <fcntl.h>
#include <pwd.h>
#ifndef __EMSCRIPTEN__
#include <spawn.h>
#endif
#include <sys/file.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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

DesktopPlatform::DesktopPlatform(engine::IFileSystem& files, std::string dataDir)
    : m_files(files), m_dataDir(dataDir.empty() ? DefaultDataDir() : std::move(dataDir)) {
    // Trailing slashes go, so that joining with "/" gives one separator; a lone "/" is kept.
    while (m_dataDir.size() > 1 && m_dataDir.back() == '/')
        m_dataDir.pop_back();
}

DesktopPlatform::~DesktopPlatform() {
    // Closing the descriptor also releases the lock, and the lock file itself stays on disk.
    if (m_lockFd >= 0) ::close(m_lockFd);
}

bool DesktopPlatform::HoldDataLock() {
    // A second open in this process would get a lock of its own that conflicts with the first, so
    // a repeated call must stop here.
    if (m_lockFd >= 0) return true;
    const std::string path = PersistentDataPath() + "/" + LOCK_FILE_NAME;
    // Close-on-exec matters: a program started from here would otherwise inherit the descriptor
    // and keep the folder locked after the game ends. A symbolic link under this name makes the
    // open fail.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
    if (fd < 0) {
        engine::Log::Warning("Cannot open the lock file " + path + ": " + std::strerror(errno));
        return false;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    // Another holder makes this fail at once instead of waiting. It returns false without a log
    // line, unlike a lock file that cannot be opened.
    if (result != 0) {
        ::close(fd);
        return false;
    }
    m_lockFd = fd;
    return true;
}

std::string DesktopPlatform::DefaultDataDir() {
    return DefaultDataDir([](const char* name) { return std::getenv(name); },
                          []() -> std::string {
                              const passwd* entry = ::getpwuid(::getuid());
                              return entry && entry->pw_dir ? entry->pw_dir : "";
                          });
}

std::string DesktopPlatform::DefaultDataDir(const std::function<const char*(const char*)>& getenv,
                                            const std::function<std::string()>& passwordHome) {
    // A relative path counts as unset. With XDG_DATA_HOME="data" and HOME="/home/player" the
    // result is "/home/player/.local/share/tessel".
    const auto absolute = [](const char* path) {
        return path && path[0] == '/' ? std::string(path) : std::string();
    };
    std::string base = absolute(getenv("XDG_DATA_HOME"));
    if (base.empty()) {
        // Never a folder relative to wherever the game was started from.
        std::string home = absolute(getenv("HOME"));
        if (home.empty()) home = absolute(passwordHome().c_str());
        // With no absolute home from either source the result is empty, not a guess.
        if (home.empty()) return {};
        base = home + "/.local/share";
    }
    return base + "/tessel";
}

std::string DesktopPlatform::PersistentDataPath() {
    // Runs on each call, so a folder deleted while the game runs is made again. The outcome is not
    // checked: the path comes back even if the folder could not be made.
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
    // ISO 639 codes to the device-language names the string index uses.
    static const std::pair<const char*, const char*> LANGUAGES[] = {
        {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
        {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
        {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
        {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
        {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
        {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
        {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
        {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
        {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},
        {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
        {"ru", "Russian"},       {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
        {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
        {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
        {"vi", "Vietnamese"},
    };
    // language[_territory][.codeset][@modifier]
    std::string code;
    size_t i = 0;
    // Reads letters up to the first other character: "pt_BR.UTF-8" gives "pt" and "C.UTF-8" gives
    // "c". The casts to unsigned char are needed because the ctype functions are undefined for
    // negative values.
    for (; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i)
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i])));
    if (code.empty() || code == "c" || code == "posix") return "Unknown";
    if (code == "zh") {
        std::string rest;
        for (size_t j = i; j < locale.size(); ++j)
            rest += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[j])));
        // Territory or script decides: "zh_TW" and "zh_Hant" are traditional, while "zh_CN" and a
        // bare "zh" are simplified.
        const bool traditional =
            rest.find("TW") != std::string::npos || rest.find("HK") != std::string::npos ||
            rest.find("MO") != std::string::npos || rest.find("HANT") != std::string::npos;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (const auto& [c, name] : LANGUAGES) {
        // The whole code must match, so "fil" is not taken for "fi" and ends as Unknown.
        if (code == c) return name;
    }
    return "Unknown";
}

std::string DesktopPlatform::LanguageFromEnvironment(
    const std::function<const char*(const char*)>& getenv) {
    // The first of these that is set decides, as for every POSIX program's messages.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(var);
        // An empty value counts as unset. A set one ends the search even when it maps to Unknown,
        // so LC_ALL=C hides a LANG of "de_DE".
        if (value && *value) return LanguageFromLocale(value);
    }
    return "Unknown";
}

std::string DesktopPlatform::SystemLanguage() {
    // A name already held in the member wins over the environment, which is otherwise read afresh
    // on each call.
    if (!m_systemLanguage.empty()) return m_systemLanguage;
    return LanguageFromEnvironment([](const char* var) { return std::getenv(var); });
}

std::string DesktopPlatform::DeviceUniqueIdentifier() {
    if (!m_deviceId.empty()) return m_deviceId;
    // A random identifier made once and kept in the data folder: stable for this player on this
    // machine, and it reveals nothing about the machine.
    const std::string path = PersistentDataPath() + "/device-id";
    if (auto stored = m_files.ReadFile(path)) {
        std::string id = *stored;
        // The file is written with a newline at its end, which must go before the length check.
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back())))
            id.pop_back();
        bool ok = id.size() == 32;
        for (char ch : id)
            ok = ok && std::isxdigit(static_cast<unsigned char>(ch));
        // Only 32 hexadecimal digits are accepted; a damaged or shortened file falls through and
        // is replaced by a new identifier.
        if (ok) return m_deviceId = id;
    }
    std::random_device device;
    static const char HEX[] = "0123456789abcdef";
    std::string id;
    // Each digit takes the low four bits of one random number, 128 bits in all.
    for (int i = 0; i < 32; ++i)
        id += HEX[device() & 15u];
    if (!m_files.WriteFile(path, id + "\n")) {
        engine::Log::Warning("Could not store the device identifier in " + path);
    }
    // Kept in memory even when the write failed, so the identifier holds for this run, though the
    // next run will make another.
    return m_deviceId = id;
}

bool DesktopPlatform::StartProgram(const std::string& path, const std::vector<std::string>& args) {
#ifdef __EMSCRIPTEN__
    // A browser page or node's sandbox starts no programs.
    (void)args;
    engine::Log::Warning("Could not start '" + path + "': no programs can be started here");
    return false;
#else
    // The array only borrows the strings' pointers, so `path` and `args` must outlive the spawn
    // call. By convention the first entry is the program itself, and the null pointer ends the
    // list.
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
    // The wait blocks until the program ends, so it has a thread of its own; without it the ended
    // child would stay as a zombie. The pid is captured by value because this call returns long
    // before then.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reap it when it ends
    return true;
#endif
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

// Returns the resolved path of an existing regular file under the resource folder, or nothing.
// Paths are compared component by component, not as text: with the root "/opt/game/res", the file
// "/opt/game/res-old/a.txt" is refused although its text begins with the root's.
std::optional<std::string> DesktopPlatform::ResourceDocument(const std::string& url) {
    constexpr std::string_view SCHEME = "file://";
    if (url.rfind(SCHEME, 0) != 0 || engine::Resources::Root().empty()) return std::nullopt;
    std::error_code ec;
    // The root is resolved too, since a root reached through a link would otherwise never match
    // the resolved file.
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
