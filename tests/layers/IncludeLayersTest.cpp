// The source tree's layers, checked on every include: the engine knows no game and no front end,
// the game knows the engine but no front end, the front ends know the engine but no game, and
// only the programs (src/app) see everything. Inside the game two floors are fixed: the
// generator's algorithm (generator/ without its workbench) sits beside level/, below anything
// that draws, and only the workbench (generator/workbench/) sits above the screens; the QA bots
// (bots/) are started by the programs alone. Game folders, subfolders included, may use each
// other, but never in a circle. The build's include roots enforce the first rules too; this
// test says which line broke them, and finds circles, which no include root can.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Layer { ENGINE, GAME, PLATFORM, APP };

// The folder of src/ a path starts in ("engine", "play", "platform", ...).
std::string TopFolder(const std::string& path) {
    return path.substr(0, path.find('/'));
}

bool StartsWith(const std::string& path, const std::string& prefix) {
    return path.compare(0, prefix.size(), prefix) == 0;
}

// The folder a file is in, subfolders apart ("generator/workbench", "ui/tween").
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool InWorkbench(const std::string& path) {
    return StartsWith(path, "generator/workbench/");
}

// The generator's algorithm: what turns a level identifier into a level.
bool InPureGenerator(const std::string& path) {
    return StartsWith(path, "generator/") && !InWorkbench(path);
}

// What the generator's algorithm may stand on: the engine's core (not its UI toolkit), the
// data and level model, the utilities, and itself.
bool BelowPureGenerator(const std::string& path) {
    if (StartsWith(path, "engine/")) return !StartsWith(path, "engine/ui/");
    return InPureGenerator(path) || StartsWith(path, "level/") || StartsWith(path, "data/") ||
           StartsWith(path, "util/");
}

Layer LayerOf(const std::string& path) {
    const std::string top = TopFolder(path);
    if (top == "engine") return Layer::ENGINE;
    if (top == "platform") return Layer::PLATFORM;
    if (top == "app") return Layer::APP;
    return Layer::GAME;
}

// Inside the engine: its toolkit (engine/ui/) builds on the core, never the other way.
bool InEngineToolkit(const std::string& path) {
    return path.rfind("engine/ui/", 0) == 0;
}

// Why `from` may not include `to` (both relative to src/), or nothing when it may.
std::optional<std::string> Forbidden(const std::string& from, const std::string& to) {
    const Layer a = LayerOf(from);
    const Layer b = LayerOf(to);
    if (a == Layer::ENGINE && b == Layer::ENGINE && !InEngineToolkit(from) && InEngineToolkit(to))
        return "the engine's core never includes its interface toolkit";
    if (a == Layer::APP) return std::nullopt;
    if (InPureGenerator(from) && !BelowPureGenerator(to))
        return "the generator's algorithm sits beside level/: it uses the engine's core, data/, "
               "level/ and util/, never play, screens, ui, the workbench or anything else that "
               "draws";
    if (StartsWith(to, "bots/") && !StartsWith(from, "bots/"))
        return "only the programs start the QA bots";
    if (InWorkbench(to) && !InWorkbench(from) && TopFolder(from) != "game")
        return "only the game's assembly (game/) and the programs use the workbench";
    if (a == b || b == Layer::ENGINE) return std::nullopt;
    if (a == Layer::ENGINE) return "the engine never includes game, front-end or program code";
    if (b == Layer::APP) return "only the programs include program code";
    if (a == Layer::GAME) return "game code uses the engine, never a front end";
    return "a front end never includes game code";
}

struct Include {
    std::string from;
    std::string to;
    int line;
};

// Every quoted include of a file under src/ that names a file under src/.
std::vector<Include> ReadIncludes(const fs::path& root) {
    static const std::regex INCLUDE(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string from = fs::relative(entry.path(), root).generic_string();
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch m;
            if (!std::regex_search(text, m, INCLUDE)) continue;
            std::string to = m[1].str();
            // An include beside the file (the engine's ui/ headers from engine/) is written
            // relative to it.
            const fs::path beside = entry.path().parent_path() / to;
            if (!fs::exists(root / to) && fs::exists(beside))
                to = fs::relative(beside, root).generic_string();
            found.push_back({from, to, line});
        }
    }
    std::ranges::sort(found, [](const Include& x, const Include& y) {
        return std::tie(x.from, x.line) < std::tie(y.from, y.line);
    });
    return found;
}

// One circle of game folders, as "a -> b -> a", or nothing.
std::optional<std::vector<std::string>> FindCircle(
    const std::map<std::string, std::set<std::string>>& edges) {
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::optional<std::vector<std::string>> circle;
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        if (const auto it = edges.find(node); it != edges.end()) {
            for (const std::string& next : it->second) {
                if (circle) break;
                if (state[next] == 1) {
                    const auto start = std::ranges::find(path, next);
                    circle = std::vector<std::string>(start, path.end());
                    circle->push_back(next);
                } else if (state[next] == 0) {
                    visit(next);
                }
            }
        }
        path.pop_back();
        state[node] = 2;
    };
    for (const auto& [node, _] : edges) {
        if (!circle && state[node] == 0) visit(node);
    }
    return circle;
}

TEST(IncludeLayersTest, TheRulesAllowAndForbidTheRightEdges) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"engine/Node.cpp", "engine/ui/Image.h", false},
        {"engine/ui/Image.cpp", "engine/Node.h", true},
        {"engine/ui/Navigation.cpp", "engine/ui/Selectable.h", true},
        {"engine/Templates.cpp", "play/Level.h", false},
        {"engine/Engine.cpp", "platform/sdl/SdlFrontEnd.h", false},
        {"play/Board.cpp", "engine/Node.h", true},
        {"play/Board.cpp", "progress/LevelManager.h", true},
        {"screens/MainMenu.cpp", "localisation/Strings.h", true},
        {"play/Board.cpp", "platform/headless/Headless.h", false},
        {"play/Board.cpp", "app/CommandLine.h", false},
        {"platform/services/HouseAdsService.h", "engine/FrontEnd.h", true},
        {"platform/sdl/SdlAudio.cpp", "platform/desktop/DesktopPlatform.h", true},
        {"platform/web/WebRenderer.cpp", "platform/common/PictureRasteriser.h", true},
        {"platform/services/FileAnalyticsService.cpp", "services/AnalyticsManager.h", false},
        {"app/Launcher.cpp", "platform/sdl/SdlFrontEnd.h", true},
        {"app/Launcher.cpp", "play/PlayLevelScreen.h", true},
        {"generator/LevelGenerator.cpp", "level/HexGrid.h", true},
        {"generator/LevelGenerator.cpp", "generator/PiecesGenerator.h", true},
        {"generator/BoardGenerator.cpp", "engine/Random.h", true},
        {"generator/BoardGenerator.cpp", "util/Utils.h", true},
        {"generator/LevelGenerator.cpp", "engine/ui/Label.h", false},
        {"generator/LevelGenerator.cpp", "play/Level.h", false},
        {"generator/LevelGenerator.cpp", "screens/GameScreen.h", false},
        {"generator/LevelGenerator.cpp", "ui/framework/Popup.h", false},
        {"generator/LevelGenerator.cpp", "progress/LevelManager.h", false},
        {"generator/LevelGenerator.cpp", "generator/workbench/LevelGeneratorScreen.h", false},
        {"generator/workbench/LevelGeneratorScreen.cpp", "screens/MenuSupport.h", true},
        {"generator/workbench/LevelGeneratorScreen.cpp", "generator/LevelGenerator.h", true},
        {"game/Game.cpp", "generator/workbench/WorkbenchComponents.h", true},
        {"screens/MainScreen.cpp", "generator/workbench/LevelGeneratorScreen.h", false},
        {"play/Level.cpp", "generator/workbench/LevelGeneratorScreen.h", false},
        {"bots/AutoPlayer.cpp", "screens/GameScreen.h", true},
        {"bots/AutoPlayer.cpp", "bots/AutoSolver.h", true},
        {"play/PlayLevelScreen.cpp", "bots/AutoSolver.h", false},
        {"game/Game.cpp", "bots/AutoPlayer.h", false},
        {"app/Launcher.cpp", "bots/AutoPlayer.h", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!Forbidden(c.from, c.to).has_value(), c.allowed) << c.from << " -> " << c.to;
    }
}

TEST(IncludeLayersTest, FindsACircleOfFolders) {
    EXPECT_FALSE(FindCircle({{"play", {"progress", "level"}}, {"progress", {"level"}}}));
    const auto circle =
        FindCircle({{"play", {"progress"}}, {"progress", {"ui"}}, {"ui", {"play"}}});
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->size(), 4u);
    EXPECT_EQ(circle->front(), circle->back());
}

TEST(IncludeLayersTest, NoIncludeCrossesALayer) {
    const std::vector<Include> includes = ReadIncludes(TESSEL_SOURCE_DIR);
    ASSERT_GT(includes.size(), 100u) << "the sources were not found under " TESSEL_SOURCE_DIR;
    for (const Include& include : includes) {
        if (const auto why = Forbidden(include.from, include.to)) {
            ADD_FAILURE() << "src/" << include.from << ":" << include.line << " includes "
                          << include.to << ": " << *why;
        }
    }
}

TEST(IncludeLayersTest, NoCircleBetweenGameFolders) {
    std::map<std::string, std::set<std::string>> edges;
    std::map<std::pair<std::string, std::string>, std::string> example;
    for (const Include& include : ReadIncludes(TESSEL_SOURCE_DIR)) {
        if (LayerOf(include.from) != Layer::GAME || LayerOf(include.to) != Layer::GAME) continue;
        const std::string a = FolderOf(include.from);
        const std::string b = FolderOf(include.to);
        if (a == b) continue;
        edges[a].insert(b);
        example.try_emplace({a, b}, "src/" + include.from + ":" + std::to_string(include.line) +
                                        " includes " + include.to);
    }
    const auto circle = FindCircle(edges);
    if (!circle) return;
    std::string message = "game folders include each other in a circle:";
    for (size_t i = 0; i + 1 < circle->size(); ++i)
        message += "\n  " + example.at({(*circle)[i], (*circle)[i + 1]});
    ADD_FAILURE() << message;
}

}  // namespace
