#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace test_support {

// A new, empty data folder under the system's temporary folder, made with mkdtemp so no two
// tests (nor two test processes) ever share one. The folders go when the process ends.
inline std::string FreshDataDir(const std::string& tag) {
    struct Made {
        std::mutex mutex;
        std::vector<std::filesystem::path> paths;
        ~Made() {
            std::error_code ec;
            for (const auto& path : paths)
                std::filesystem::remove_all(path, ec);
        }
    };
    static Made made;
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("tessel-" + tag + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    const std::lock_guard lock(made.mutex);
    made.paths.emplace_back(pattern);
    return pattern;
}

inline void WriteFileText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace test_support
