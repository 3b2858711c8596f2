#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class IFileSystem;

// Packaged resources under one root, looked up by path without extension: "JSON/Config.json"
// and "JSON/Config" both name the file JSON/Config.json under the root.
class Resources {
public:
    // The file system is not owned. Clears every cached lookup.
    static void SetRoot(IFileSystem* files, std::string root);
    static const std::string& Root();

    // The resource's text, or nothing when no such resource exists.
    static std::optional<std::string> LoadText(std::string_view path);
    // The file behind a resource path, tried with each extension in turn (".json", ".wav", ...).
    static std::optional<std::string> Resolve(std::string_view path,
                                              const std::vector<std::string>& extensions);
    static bool Exists(std::string_view path);

    // "JSON/Config.json" -> "JSON/Config"; backslashes become slashes.
    static std::string WithoutExtension(std::string_view path);
};

}  // namespace engine
