#include "app/Launcher.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/Config.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "game/Game.h"
#include "game/Loader.h"
#include "level/LevelCheck.h"
#include "localisation/StringManager.h"
#include "platform/common/Letterbox.h"
#include "platform/desktop/DesktopFileSystem.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/headless/Headless.h"
#include "platform/headless/ScriptedNotificationService.h"
#if TESSEL_WITH_WEB
#include "platform/web/WebFrontEnd.h"
#endif
#if TESSEL_WITH_SDL
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/services/DesktopNotificationService.h"
#endif
#include "bots/AutoPlayer.h"
#include "bots/AutoSolver.h"
#include "platform/services/FileAnalyticsService.h"
#include "platform/services/FileAttributionService.h"
#include "platform/services/HouseAdsService.h"
#include "play/PlayLevelScreen.h"
#include "progress/Profile.h"
#include "services/Services.h"

namespace app {

namespace fs = std::filesystem;

std::string ResolveResourceDir(const CommandLine& cl) {
    if (!cl.resourceDir.empty()) return cl.resourceDir;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The build tree keeps resources/ beside the programs; an install keeps them in
        // share/tessel beside bin/, wherever the prefix was moved to.
        const fs::path bin = exe.parent_path();
        for (const fs::path& candidate : {bin / "resources", bin.parent_path() / "share/tessel",
                                          bin.parent_path() / "resources"}) {
            if (fs::is_directory(candidate / "Scenes", ec)) return candidate.string();
        }
    }
    return "resources";
}

namespace {
// The desktop services read the game's configuration when they need a setting.
platform::ServiceSettings GameSettings() {
    platform::ServiceSettings settings;
    settings.getBool = [](std::string_view key, bool defaultValue) {
        return tessel::Config::instance->GetValue(key, defaultValue);
    };
    settings.getFloat = [](std::string_view key, float defaultValue) {
        return tessel::Config::instance->GetValue(key, defaultValue);
    };
    settings.getText = [](std::string_view id, int value) -> std::optional<std::string> {
        const tessel::StringManager* strings = tessel::StringManager::instance;
        if (!strings) return std::nullopt;
        try {
            return strings->FormatString(std::string(id), value);
        } catch (const std::exception&) {
            return std::nullopt;  // a text whose placeholders do not fit
        }
    };
    return settings;
}

// Installs the desktop stand-ins for the outside services while it lives.
// Reminders go to the desktop's notification service in a window, and to a scripted stand-in
// without one.
class DesktopServices {
public:
    explicit DesktopServices(bool window) : m_analytics(GameSettings()), m_ads(GameSettings()) {
        engine::services::Table services;
        services.mediation = &m_ads;
        services.analytics = &m_analytics;
        services.attribution = &m_attribution;
        services.notifications = &m_scriptedReminders;
#if TESSEL_WITH_SDL
        m_reminders.SetOnChosen([] { platform::RequestWindowRaise(); });
        if (window) services.notifications = &m_reminders;
#else
        (void)window;
#endif
        engine::services::Install(services);
    }
    ~DesktopServices() {
        engine::services::Install({});
    }
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

private:
    platform::FileAnalyticsService m_analytics;
    platform::HouseAdsService m_ads;
    platform::FileAttributionService m_attribution;
#if TESSEL_WITH_SDL
    platform::DesktopNotificationService m_reminders;
#endif
    platform::ScriptedNotificationService m_scriptedReminders;
};

// The screens the game lists, in the order of its list.
std::vector<std::string> ScreenNames(const std::string& resources) {
    std::vector<std::string> names;
    std::ifstream file(fs::path(resources) / "JSON/UI/Screens.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (json.is_object() && json.contains("screens") && json["screens"].is_object()) {
        for (const auto& [name, entry] : json["screens"].items())
            names.push_back(name);
    }
    return names;
}

std::string FirstScene(const CommandLine& cl) {
    if (!cl.playLevel.empty()) return tessel::PlayLevelScreen::SCENE;
    if (!cl.scene.empty()) return cl.scene;
    return cl.gallery ? "Gallery" : "Start";
}

// Readies the play screen for the level file of --play-level; false, with the reason on standard
// error, for a file that cannot be read or a level that cannot be solved.
bool PreparePlayLevel(const CommandLine& cl) {
    std::string error;
    platform::DesktopFileSystem files;
    auto level = tessel::PlayLevelScreen::ReadLevelFile(files, cl.playLevel, error);
    if (!level) {
        std::fprintf(stderr, "tessel: %s\n", error.c_str());
        return false;
    }
    using Mode = tessel::LevelManager::Mode;
    tessel::PlayLevelScreen::Options options;
    if (!cl.mode.empty())
        options.mode = tessel::LevelManager::TryParseMode(cl.mode).value_or(options.mode);
    // A level that needs turned pieces can only be solved where pieces turn.
    if (tessel::LevelCheck::NeedsTurns(*level) && options.mode != Mode::ROTATION) {
        if (!cl.mode.empty()) {
            std::fprintf(stderr,
                         "tessel: the level in '%s' needs turned pieces, which the %s mode does "
                         "not allow, so it cannot be solved there (use --mode rotation)\n",
                         cl.playLevel.c_str(),
                         tessel::LevelManager::ModeName(options.mode).c_str());
            return false;
        }
        std::fprintf(stderr,
                     "tessel: the level in '%s' needs turned pieces: playing it in rotation "
                     "mode\n",
                     cl.playLevel.c_str());
        options.mode = Mode::ROTATION;
    }
    options.level = std::move(*level);
    if (cl.autosolve) options.bot = tessel::AutoSolver::ForPlayScreen(true);
    tessel::PlayLevelScreen::Configure(std::move(options));
    tessel::AutoSolver::ResetLastExitStatus();
    return true;
}

// Set when an --autosolve run found no play screen to solve in.
bool s_nothingToSolve = false;
// Whether the profile's last save of this run was kept, and whether there was one.
bool s_lastSaveKept = true;
bool s_saved = false;

// Loads the first scene. An --autosolve run whose play scene is missing or holds no play screen
// would wait for ever, so it ends at once with the reason.
void BootRun(const CommandLine& cl, const std::string& scene) {
    // Told, so a session that showed something odd can be played again with --seed.
    engine::Log::Info("Random seed " + std::to_string(engine::Random::SessionSeed()));
    const engine::Scene* loaded = tessel::Boot(scene);
    if (cl.autoplay) {
        tessel::AutoPlayer::ResetLastExitStatus();
        auto* bot = engine::Node::Create("AutoPlayer")->AddComponent<tessel::AutoPlayer>();
        bot->SetTarget(*cl.autoplay);
        if (!cl.mode.empty()) bot->SetMode(tessel::LevelManager::TryParseMode(cl.mode));
    }
    if (!cl.autosolve) return;
    bool found = false;
    if (loaded) {
        for (const auto& root : loaded->Roots())
            found = found || root->GetComponentInChildren<tessel::PlayLevelScreen>(true);
    }
    if (found) return;
    std::fprintf(stderr, "tessel: the play scene '%s' %s, so the bot has nothing to solve\n",
                 scene.c_str(), loaded ? "has no play screen" : "could not be loaded");
    s_nothingToSolve = true;
    engine::Application::Quit();
}

// The bot's verdict decides the status of an --autosolve or --autoplay run.
int RunStatus(const CommandLine& cl, int status) {
    if (s_nothingToSolve) return 2;
    if (cl.autoplay && status == 0) {
        const int played = tessel::AutoPlayer::LastExitStatus();
        // The bot's levels count only if they are in the saved profile.
        if (played == 0 && s_saved && !s_lastSaveKept) {
            std::fputs(
                "tessel: the bot finished, but the progress was not kept: the profile "
                "could not be saved (see the warning above)\n",
                stderr);
            return 1;
        }
        if (played != 0 && tessel::AutoPlayer::LastRunReported())
            std::fputs("tessel: the bot got stuck\n", stderr);
        else if (played != 0)
            std::fprintf(stderr,
                         "tessel: the frame limit ended the run before the bot had "
                         "finished %d levels\n",
                         *cl.autoplay);
        return played;
    }
    if (!cl.autosolve || status != 0) return status;
    const int solved = tessel::AutoSolver::LastExitStatus();
    if (solved != 0) std::fputs("tessel: the bot did not solve the level\n", stderr);
    return solved;
}

int RunHeadless(const CommandLine& cl, const std::string& resources) {
    DesktopServices services(false);  // outlives the engine and everything in it
    platform::HeadlessOptions options{resources, cl.dataDir};
    if (cl.width > 0) options.canvasSize = platform::Letterbox::CanvasFor(cl.width, cl.height);
    platform::Headless headless(options);
    BootRun(cl, FirstScene(cl));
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
    if (!cl.screen.empty()) {
        const std::vector<std::string> names = ScreenNames(resources);
        if (std::find(names.begin(), names.end(), cl.screen) == names.end()) {
            std::string list;
            for (const std::string& name : names)
                list += (list.empty() ? "" : ", ") + name;
            std::fprintf(stderr, "tessel: there is no screen '%s'; the screens are: %s\n",
                         cl.screen.c_str(), list.c_str());
            return 2;
        }
    }
    engine::Random::FixSessionSeed(cl.SessionSeed());
    static auto saveToken = tessel::Profile::OnPostSave.Subscribe([](bool kept) {
        s_saved = true;
        s_lastSaveKept = kept;
    });
    (void)saveToken;
    s_saved = false;
    s_lastSaveKept = true;
    if (cl.dataDir.empty() && platform::DesktopPlatform::DefaultDataDir().empty()) {
        std::fputs(
            "tessel: there is no folder for the player's data: HOME and XDG_DATA_HOME "
            "are empty and the user has no home folder; give one with --data-dir DIR\n",
            stderr);
        return 1;
    }
    tessel::Loader::SetFirstScreen(cl.screen, cl.mode);
    tessel::Profile::SetPlainOnly(cl.plainProfile);
    tessel::StringManager::SetLanguageOverride(cl.language);
    if (!cl.playLevel.empty() && !PreparePlayLevel(cl)) return 2;
    if (cl.headless && cl.screenshot.empty()) return RunStatus(cl, RunHeadless(cl, resources));
#if TESSEL_WITH_SDL
    platform::SdlOptions options;
    options.resourceRoot = resources;
    options.dataDir = cl.dataDir;
    options.frames = cl.frames ? *cl.frames : -1;
    // The bot's run ends when it is done, however many frames that takes.
    options.runUntilQuit = cl.autosolve && !cl.frames;
    options.screenshot = cl.screenshot;
    options.width = cl.width;
    options.height = cl.height;
    options.startScene = FirstScene(cl);
    options.offscreen = cl.headless || !cl.screenshot.empty();
    DesktopServices services(!options.offscreen);
    return RunStatus(
        cl, platform::RunSdl(options, [&cl](const std::string& scene) { BootRun(cl, scene); }));
#elif TESSEL_WITH_WEB
    platform::WebOptions options;
    options.resourceRoot = resources;
    if (!cl.dataDir.empty()) options.dataDir = cl.dataDir;
    options.startScene = FirstScene(cl);
    // The page's game outlives main: the browser runs its frames afterwards. A page cannot
    // remind the player once it is closed, so the reminder service says it is not available.
    auto* services = new DesktopServices(false);
    if (auto* reminders =
            dynamic_cast<platform::ScriptedNotificationService*>(tessel::Services::Notifications()))
        reminders->SetAvailable(false);
    const int status =
        platform::RunWeb(options, [cl](const std::string& scene) { BootRun(cl, scene); });
    if (status != 0) delete services;
    return status;
#else
    std::fputs("tessel: this build has no window; it plays only --headless without --screenshot\n",
               stderr);
    return 2;
#endif
}

}  // namespace app
