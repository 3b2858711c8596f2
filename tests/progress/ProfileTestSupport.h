#pragma once

#include <openssl/evp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "progress/ProfileCipher.h"

namespace profiletest {

// The build's key as the tests were given it, apart from the game's own cipher code.
inline tessel::ProfileCipher::Key BuildKey() {
    return *tessel::ProfileCipher::ParseKey(TESSEL_TEST_PROFILE_KEY);
}

// Deciphers a profile.dat text straight through OpenSSL: Base64, then AES-128-ECB with PKCS#7.
// Nothing when any step fails.
inline std::optional<std::string> DecipherWithOpenSsl(const std::string& base64) {
    std::string bytes(base64.size() / 4 * 3 + 3, '\0');
    int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                 reinterpret_cast<const unsigned char*>(base64.data()),
                                 static_cast<int>(base64.size()));
    if (length < 0) return std::nullopt;
    if (!base64.empty() && base64.back() == '=') --length;
    if (base64.size() > 1 && base64[base64.size() - 2] == '=') --length;
    bytes.resize(static_cast<size_t>(length));
    const auto key = BuildKey();
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::string out(bytes.size() + 16, '\0');
    int n = 0, tail = 0;
    const bool ok =
        EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key.data(), nullptr) == 1 &&
        EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                          reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size())) == 1 &&
        EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &tail) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

// Enciphers a document the way a profile.dat holds it, straight through OpenSSL.
inline std::string EncipherWithOpenSsl(const std::string& plain,
                                       const tessel::ProfileCipher::Key& key = BuildKey()) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::string bytes(plain.size() + 16, '\0');
    int n = 0, tail = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key.data(), nullptr);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(bytes.data()), &n,
                      reinterpret_cast<const unsigned char*>(plain.data()),
                      static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(bytes.data()) + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    bytes.resize(static_cast<size_t>(n + tail));
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                       reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A fresh, empty folder under the system's temporary folder, removed again with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag) {
        static std::atomic<int> counter{0};
        m_path =
            std::filesystem::temp_directory_path() /
            ("tessel-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string str() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

// Runs the real game with the arguments (as on a machine without a display) and gives its exit
// status, with what it wrote to standard error in `err`.
inline int RunTessel(const std::string& args, std::string* err) {
    return testsupport::RunGame(args, testsupport::Capture::ERR, err);
}

// Starts tessel-profile-saver on the folder (it saves the profile again and again, one star more
// each time) and waits for its "ready"; the child's id, or -1.
inline pid_t StartSaver(const std::string& dataDir) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        const std::string exe = std::string(TESSEL_BINARY_DIR) + "/tessel-profile-saver";
        execl(exe.c_str(), exe.c_str(), dataDir.c_str(), TESSEL_RESOURCES_DIR,
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buffer[16] = {};
    const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    if (n <= 0 || std::string(buffer).rfind("ready", 0) != 0) {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        return -1;
    }
    return pid;
}

// Kills a child and waits for it.
inline void KillChild(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Kills its child when it goes, so a failed assertion never leaves a saver running.
class ChildGuard {
public:
    explicit ChildGuard(pid_t pid) : m_pid(pid) {}
    ~ChildGuard() { KillChild(m_pid); }
    ChildGuard(const ChildGuard&) = delete;
    ChildGuard& operator=(const ChildGuard&) = delete;
    pid_t get() const { return m_pid; }
    // Kills the child now.
    void Kill() {
        KillChild(m_pid);
        m_pid = -1;
    }

private:
    pid_t m_pid;
};

}  // namespace profiletest
