/*
 * Finds files under one root from paths without extension, and reads the text ones. Resolve
 * normalises the path, refuses one that would leave the root, then looks for name plus extension
 * in the folder's listing. Listings are fetched once per folder and kept until SetRoot, which must
 * come first: with no file system every lookup finds nothing.
 */
#include "engine/Resources.h"

#include <map>
#include <mutex>

#include "engine/FrontEnd.h"

namespace engine {

namespace {
struct ResourceState {
    std::mutex mutex;
    IFileSystem* files = nullptr;
    std::string root;
    std::map<std::string, std::vector<std::string>, std::less<>> listings;  // folder -> files
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Resource paths are relative and stay inside the root.
bool IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        // Whole parts are compared, so "a..b/c" passes and "a/../b" does not. Resolve has already
        // cut at the last dot, so a path ending in "/.." arrives ending in "/." and is refused by
        // the second test.
        if (part == ".." || part == ".") return false;
        start = end + 1;
    }
    return path.find('\0') == std::string_view::npos;
}
}  // namespace

void Resources::SetRoot(IFileSystem* files, std::string root) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.files = files;
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    state.root = std::move(root);
    state.listings.clear();
}

const std::string& Resources::Root() {
    return State().root;
}

std::string Resources::WithoutExtension(std::string_view path) {
    std::string p(path);
    for (auto& ch : p) {
        if (ch == '\\') ch = '/';
    }
    const size_t slash = p.rfind('/');
    const size_t dot = p.rfind('.');
    // A dot counts only after the last slash: "a.b/c" stays whole, and "a/b.c.json" loses just
    // ".json".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) p.resize(dot);
    return p;
}

std::optional<std::string> Resources::Resolve(std::string_view path,
                                              const std::vector<std::string>& extensions) {
    const std::string stem = WithoutExtension(path);
    if (!IsSafe(stem)) return std::nullopt;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.files) return std::nullopt;
    const size_t slash = stem.rfind('/');
    // With root "/data", "JSON/Config" gives folder "/data/JSON" and name "Config"; a path without
    // a slash is looked up in the root itself.
    const std::string folder =
        state.root + (slash == std::string::npos ? "" : "/" + stem.substr(0, slash));
    const std::string name = slash == std::string::npos ? stem : stem.substr(slash + 1);
    auto it = state.listings.find(folder);
    if (it == state.listings.end()) {
        // A file added to the folder after this is not seen until SetRoot clears the listings.
        it = state.listings.emplace(folder, state.files->ListFiles(folder)).first;
    }
    // Extensions are the outer loop, so their order decides between files of one name, not the
    // order of the listing.
    for (const auto& ext : extensions) {
        const std::string wanted = name + ext;
        for (const auto& file : it->second) {
            if (file == wanted) return folder + "/" + file;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    static const std::vector<std::string> TEXT_EXTENSIONS = {".json", ".txt"};
    const auto file = Resolve(path, TEXT_EXTENSIONS);
    if (!file) return std::nullopt;
    IFileSystem* files = State().files;
    return files ? files->ReadFile(*file) : std::nullopt;
}

bool Resources::Exists(std::string_view path) {
    static const std::vector<std::string> ANY = {".json", ".txt", ".png", ".wav", ".ogg"};
    return Resolve(path, ANY).has_value();
}

}  // namespace engine
