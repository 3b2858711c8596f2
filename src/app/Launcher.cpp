#include "app/Launcher.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "data/Config.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "game/Game.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/services/FileAnalyticsService.h"
#include "platform/services/HouseAdsService.h"
#include "progress/Profile.h"
#include "services/Services.h"

namespace app {

namespace fs = std::filesystem;

std::string ResolveResourceDir(const CommandLine& cl) {
    if (!cl.resourceDir.empty()) return cl.resourceDir;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const fs::path& candidate :
             {exe.parent_path() / "resources", exe.parent_path().parent_path() / "resources",
              exe.parent_path().parent_path() / "share/tessel/resources"}) {
            if (fs::is_directory(candidate, ec)) return candidate.string();
        }
    }
    return "resources";
}

namespace {
// The desktop services read the game's configuration when they need a setting.
platform::ServiceSettings GameSettings() {
    platform::ServiceSettings settings;
    settings.getBool = [](std::string_view key, bool defaultValue) {
        return tessel::Config::instance().GetValue(key, defaultValue);
    };
    settings.getFloat = [](std::string_view key, float defaultValue) {
        return tessel::Config::instance().GetValue(key, defaultValue);
    };
    return settings;
}

// Installs the desktop stand-ins for the outside services while it lives.
class DesktopServices {
public:
    DesktopServices() : m_analytics(GameSettings()), m_ads(GameSettings()) {
        tessel::Services::SetAnalytics(&m_analytics);
        tessel::Services::SetMediation(&m_ads);
    }
    ~DesktopServices() {
        tessel::Services::SetAnalytics(nullptr);
        tessel::Services::SetMediation(nullptr);
    }
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

private:
    platform::FileAnalyticsService m_analytics;
    platform::HouseAdsService m_ads;
};

std::string FirstScene(const CommandLine& cl) {
    if (!cl.scene.empty()) return cl.scene;
    return cl.gallery ? "Gallery" : "Start";
}

int RunHeadless(const CommandLine& cl, const std::string& resources) {
    DesktopServices services;  // outlives the engine and everything in it
    platform::Headless headless({resources, cl.dataDir});
    tessel::Boot(FirstScene(cl));
    long frame = 0;
    while (!cl.frames || frame < *cl.frames) {
        if (!headless.Step()) break;
        ++frame;
    }
    return 0;
}
}  // namespace

int Launch(const CommandLine& cl) {
    const std::string resources = ResolveResourceDir(cl);
    std::error_code ec;
    if (!fs::is_directory(resources, ec)) {
        std::fprintf(stderr, "tessel: resource folder '%s' not found (use --resources DIR)\n",
                     resources.c_str());
        return 1;
    }
    tessel::Profile::SetPlainOnly(cl.plainProfile);
    if (cl.headless && cl.screenshot.empty()) return RunHeadless(cl, resources);
    platform::SdlOptions options;
    options.resourceRoot = resources;
    options.dataDir = cl.dataDir;
    options.frames = cl.frames ? *cl.frames : -1;
    options.screenshot = cl.screenshot;
    options.startScene = FirstScene(cl);
    options.offscreen = cl.headless || !cl.screenshot.empty();
    DesktopServices services;
    return platform::RunSdl(options, [](const std::string& scene) { tessel::Boot(scene); });
}

}  // namespace app
