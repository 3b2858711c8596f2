/*
 * Answers the engine's questions about files and the device from inside a browser. WebFileSystem
 * passes calls on to the desktop file system, but first checks changes in the data folder against
 * MayWrite and afterwards asks the page to persist them through Changed. WebPlatform reads the
 * user agent, the languages and the pointer type from the page, and opens links in a new tab.
 */
#include "platform/web/WebPlatform.h"

#include <emscripten.h>

#include "engine/Log.h"
#include "engine/Resources.h"

// Both flags are set by the page. When neither is there, writing counts as allowed.
EM_JS(int, tessel_may_write, (), {
    const t = Module.tessel || {};
    return t.storageBroken || t.lockRefused ? 0 : 1;
});
EM_JS(int, tessel_lock_held, (), { return Module.tessel && Module.tessel.lockRefused ? 0 : 1; });
EM_JS(void, tessel_persist, (), {
    if (Module.tessel && Module.tessel.persist) Module.tessel.persist();
});
EM_JS(void, tessel_languages, (char* out, int size), {
    const list = (navigator.languages && navigator.languages.length) ? navigator.languages
                                                                     : [navigator.language || ""];
    stringToUTF8(list.join(","), out, size);
});
EM_JS(void, tessel_user_agent, (char* out, int size),
      { stringToUTF8(navigator.userAgent || "", out, size); });
EM_JS(int, tessel_coarse_pointer, (),
      { return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0; });
EM_JS(int, tessel_open, (const char* url), {
    // noopener: the new tab gets no handle on this page.
    const w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
});

namespace platform {

namespace {
// A text the page hands over, cut to a size no browser's list of languages comes near.
template <class F>
std::string FromPage(F&& read) {
    // stringToUTF8 writes at most the given size with the closing zero included, so a longer text
    // is cut and still ends properly.
    char buffer[1024] = {};
    read(buffer, static_cast<int>(sizeof buffer));
    return buffer;
}
}  // namespace

bool WebFileSystem::MayWrite() {
    return tessel_may_write() != 0;
}

// A plain prefix test on the path's text; with no data folder set, no path counts as inside.
bool WebFileSystem::InData(const std::string& path) const {
    return !m_dataDir.empty() && path.rfind(m_dataDir, 0) == 0;
}

// Only a change that succeeded is persisted, and the result goes back to the caller untouched.
bool WebFileSystem::Changed(bool ok) {
    if (ok) tessel_persist();
    return ok;
}

bool WebFileSystem::WriteFile(const std::string& path, std::string_view data) {
    if (!InData(path)) return m_files.WriteFile(path, data);
    if (!MayWrite()) return false;
    return Changed(m_files.WriteFile(path, data));
}

bool WebFileSystem::RemoveFile(const std::string& path) {
    if (!InData(path)) return m_files.RemoveFile(path);
    if (!MayWrite()) return false;
    return Changed(m_files.RemoveFile(path));
}

bool WebFileSystem::Rename(const std::string& from, const std::string& to) {
    // One end inside the folder is enough to need the permission, since moving a file out changes
    // the folder as much as moving one in.
    if (!InData(from) && !InData(to)) return m_files.Rename(from, to);
    if (!MayWrite()) return false;
    return Changed(m_files.Rename(from, to));
}

std::string WebPlatform::OperatingSystem() {
    const std::string agent = FromPage(tessel_user_agent);
    // The order matters: Android agents also contain Linux, and those of iPhone and iPad also
    // mention Mac OS X, so the narrower names are tried first.
    for (const char* os : {"Android", "iPhone", "iPad", "Windows", "Mac OS X", "Linux", "CrOS"}) {
        if (agent.find(os) != std::string::npos) return std::string(os) + " (browser)";
    }
    return "Browser";
}

std::string WebPlatform::SystemLanguage() {
    // The browser's first language the game has a name for ("pt-BR" reads as "pt_BR").
    const std::string list = FromPage(tessel_languages);
    size_t start = 0;
    while (start <= list.size()) {
        // For "pt-BR,en" the first round takes 0 to 5 and the second 6 to 8; then start is 9, past
        // the size of 8, and the loop ends. Without a comma, find gives npos, which min turns into
        // the end of the list.
        const size_t end = std::min(list.find(',', start), list.size());
        std::string tag = list.substr(start, end - start);
        for (char& c : tag)
            if (c == '-') c = '_';
        const std::string name = DesktopPlatform::LanguageFromLocale(tag);
        if (name != "Unknown") return name;
        start = end + 1;
    }
    return "Unknown";
}

engine::PointerKind WebPlatform::GetPointerKind() {
    return tessel_coarse_pointer() ? engine::PointerKind::TOUCH : engine::PointerKind::MOUSE;
}

bool WebPlatform::OpenURL(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 ||
                     url.rfind("mailto:", 0) == 0;
    if (web) return tessel_open(url.c_str()) != 0;
    // The game's own documents are served with the page, under the same folder names.
    if (auto document = DesktopPlatform::ResourceDocument(url)) {
        const std::string& root = engine::Resources::Root();
        // With a root of "res", the document "res/docs/a.html" is opened as
        // "resources/docs/a.html". A document outside the root falls through to the refusal below.
        if (document->rfind(root, 0) == 0) {
            std::string relative = document->substr(root.size());
            while (!relative.empty() && relative.front() == '/')
                relative.erase(0, 1);
            return tessel_open(("resources/" + relative).c_str()) != 0;
        }
    }
    engine::Log::Warning("Refusing to open '" + url +
                         "': not a web address nor a document of the game");
    return false;
}

bool WebPlatform::HoldDataLock() {
    // This looks at the lock alone, whereas MayWrite also fails when storage is broken.
    return tessel_lock_held() != 0;
}

bool WebPlatform::StartProgram(const std::string& path, const std::vector<std::string>&) {
    engine::Log::Warning("Starting '" + path + "' is not available in a browser");
    return false;
}

}  // namespace platform
