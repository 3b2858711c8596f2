// The template reader: the input is read as a template of its own, beside the shipped ones
// (so nested "template" references to real templates resolve), and built with the engine's
// component types.

#include <memory>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "platform/desktop/DesktopFileSystem.h"

namespace {

// The shipped resources with one more file: the input as "Fuzz/Input.json".
class InputOverlay final : public engine::IFileSystem {
public:
    std::string input;

    std::optional<std::string> ReadFile(const std::string& path) override {
        if (path == INPUT_PATH) return input;
        return m_disk.ReadFile(path);
    }
    std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes,
                                               std::string& reason) override {
        if (path == INPUT_PATH) return input;
        return m_disk.ReadRegularFile(path, maxBytes, reason);
    }
    bool WriteFile(const std::string&, std::string_view) override { return false; }
    bool Exists(const std::string& path) override {
        return path == INPUT_PATH || m_disk.Exists(path);
    }
    bool RemoveFile(const std::string&) override { return false; }
    bool Rename(const std::string&, const std::string&) override { return false; }
    bool CreateDirectories(const std::string&) override { return false; }
    std::vector<std::string> ListFiles(const std::string& folder) override {
        if (folder == INPUT_FOLDER) return {"Input.json"};
        return m_disk.ListFiles(folder);
    }

    static inline const std::string INPUT_FOLDER = TESSEL_FUZZ_RESOURCES "/Fuzz";
    static inline const std::string INPUT_PATH = INPUT_FOLDER + "/Input.json";

private:
    platform::DesktopFileSystem m_disk;
};

InputOverlay& Files() {
    static InputOverlay* files = [] {
        auto* overlay = new InputOverlay;
        engine::RegisterEngineComponents();
        engine::Resources::SetRoot(overlay, TESSEL_FUZZ_RESOURCES);
        return overlay;
    }();
    return *files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    InputOverlay& files = Files();
    files.input.assign(fuzz::Text(data, size));
    engine::Templates::ClearCache();
    std::unique_ptr<engine::Node> root = engine::Templates::Build("Fuzz/Input");
    root.reset();
    return 0;
}
