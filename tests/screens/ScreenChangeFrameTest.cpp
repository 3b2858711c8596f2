// A played sequence through the screen changes that pass under the fader: the consent panel
// into the first level, a level into the daily puzzle, the daily puzzle's gift pack back into
// the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../TestFolders.h"
#include "bots/AutoPlayer.h"
#include "data/Config.h"
#include "engine/DrawList.h"
#include "engine/Node.h"
#include "game/Game.h"
#include "game/Loader.h"
#include "platform/headless/Headless.h"
#include "platform/services/HouseAdsService.h"
#include "progress/LevelManager.h"
#include "ui/framework/ScreenManager.h"

namespace {

bool UnderFader(const engine::Node* node) {
    for (; node; node = node->GetParent())
        if (node->GetName() == "Fader") return true;
    return false;
}

// What one frame shows: whether anything but black is left to see outside the fader, and how
// opaque the fader is. A near-black layer over the whole canvas hides what lies beneath it.
struct FrameLook {
    bool lit = false;
    float fader = 0.0f;
};

bool Flat(const engine::DrawCommand& c) {
    return c.kind == engine::DrawCommand::Kind::QUAD &&
           (c.picture.empty() || c.picture == "Atlases/UI/White");
}

bool CoversCanvas(const engine::DrawCommand& c, engine::Vector2 canvas) {
    float x0 = c.corners[0].x, x1 = x0, y0 = c.corners[0].y, y1 = y0;
    for (const engine::Vector2& p : c.corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return x1 - x0 >= canvas.x - 1.0f && y1 - y0 >= canvas.y - 1.0f;
}

FrameLook Look(const engine::DrawList& list, engine::Vector2 canvas) {
    FrameLook look;
    for (const engine::DrawCommand& c : list.Commands()) {
        if (c.kind != engine::DrawCommand::Kind::QUAD && c.kind != engine::DrawCommand::Kind::TEXT)
            continue;
        if (UnderFader(c.node)) {
            look.fader = std::max(look.fader, c.color.a);
            continue;
        }
        if (c.color.a <= 0.02f) continue;
        const bool dark = Flat(c) && std::max({c.color.r, c.color.g, c.color.b}) < 0.15f;
        if (c.color.a >= 0.9f && CoversCanvas(c, canvas)) {
            look.lit = !dark;
        } else if (!dark) {
            look.lit = true;
        }
    }
    return look;
}

TEST(ScreenChangeFrames, NoFrameIsAllBlackUnlessTheFaderCoversIt) {
    tessel::Config::instance->Reset();
    tessel::Loader::SetFirstScreen("");
    auto headless = std::make_unique<platform::Headless>(
        platform::HeadlessOptions{TESSEL_RESOURCES_DIR, test_support::FreshDataDir("black")});
    tessel::Boot("Start");
    auto* bot = engine::Node::Create("AutoPlayer")->AddComponent<tessel::AutoPlayer>();
    bot->SetTarget(4);
    bot->SetQuitWhenDone(false);
    std::vector<std::string> lines;
    bot->SetOutput([&lines](const std::string& line) { lines.push_back(line); });
    std::vector<std::string> screens;
    int covered = 0;
    for (int frame = 0; frame < 30 * 300 && !bot->done(); ++frame) {
        // Now and then a long frame, as a window has while a level is built.
        headless->StepWith(frame % 7 == 3 ? 0.25f : 1.0f / 30.0f);
        const FrameLook look = Look(headless->DrawList(), headless->GetWorld().GetCanvasSize());
        const std::string screen = tessel::ScreenManager::instance
                                       ? tessel::ScreenManager::instance->currentScreenName()
                                       : std::string();
        if (screens.empty() || screens.back() != screen) screens.push_back(screen);
        if (look.fader >= 0.98f) ++covered;
        EXPECT_TRUE(look.lit || look.fader >= 0.98f)
            << "frame " << frame << " on '" << screen << "' is black, the fader at " << look.fader;
    }
    ASSERT_TRUE(bot->done());
    EXPECT_EQ(bot->exitStatus(), 0);
    const auto played = [&](const std::string& fragment) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        });
    };
    EXPECT_TRUE(played("\"mode\":\"daily\"")) << "the daily puzzle was played";
    EXPECT_TRUE(played("\"gacha\"")) << "a gift pack was opened";
    EXPECT_GT(covered, 0) << "the screens changed under the fader";
    EXPECT_NE(std::find(screens.begin(), screens.end(), "splash"), screens.end());
    EXPECT_NE(std::find(screens.begin(), screens.end(), "game"), screens.end());
    // No screen of the played game leads to the designers' workbench.
    EXPECT_EQ(std::find(screens.begin(), screens.end(), "workbench"), screens.end());
    EXPECT_EQ(tessel::ScreenManager::instance->GetScreen("workbench"), nullptr);
    headless.reset();
    tessel::Config::instance->Reset();
}

// The daily puzzle's gift pack with the house interstitial that is due after it, then back to
// the next level; interstitials are due after every level here, so the regular levels' one
// (the next level starting beneath it) is on the way too.
TEST(ScreenChangeFrames, TheDailyGiftPackAndItsInterstitialShowNoBlackFrame) {
    tessel::Config::instance->Reset();
    tessel::Loader::SetFirstScreen("");
    platform::HouseAdsService ads;
    engine::services::Install({.mediation = &ads});
    auto headless = std::make_unique<platform::Headless>(platform::HeadlessOptions{
        TESSEL_RESOURCES_DIR, test_support::FreshDataDir("black-interstitial")});
    tessel::Boot("Start");
    auto* bot = engine::Node::Create("AutoPlayer")->AddComponent<tessel::AutoPlayer>();
    bot->SetTarget(4);
    bot->SetQuitWhenDone(false);
    std::vector<std::string> lines;
    bot->SetOutput([&lines](const std::string& line) { lines.push_back(line); });
    bool tuned = false;
    int overlayFrames = 0;
    int dailyOverlayFrames = 0;  // the one after the daily puzzle's gift pack
    for (int frame = 0; frame < 30 * 300 && !bot->done(); ++frame) {
        // Once the settings are read: an interstitial is due after every level.
        if (!tuned &&
            !tessel::Config::instance->GetValue("profile.initialWorldID", std::string()).empty()) {
            tessel::Config::instance->ParseConfig(
                R"({"ads": {"interstitials": {"minimumLevel": 0, "minimumInterval": 0}}})");
            tuned = true;
        }
        headless->StepWith(frame % 7 == 3 ? 0.25f : 1.0f / 30.0f);
        const FrameLook look = Look(headless->DrawList(), headless->GetWorld().GetCanvasSize());
        const std::string screen = tessel::ScreenManager::instance
                                       ? tessel::ScreenManager::instance->currentScreenName()
                                       : std::string();
        if (ads.Overlay()) {
            ++overlayFrames;
            if (tessel::LevelManager::CurrentMode() == tessel::LevelManager::Mode::DAILY)
                ++dailyOverlayFrames;
        }
        EXPECT_TRUE(look.lit || look.fader >= 0.98f)
            << "frame " << frame << " on '" << screen << "' is black, the fader at " << look.fader
            << (ads.Overlay() ? ", an interstitial showing" : "");
    }
    ASSERT_TRUE(bot->done());
    EXPECT_EQ(bot->exitStatus(), 0);
    const auto played = [&](const std::string& fragment) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        });
    };
    EXPECT_TRUE(played("\"mode\":\"daily\"")) << "the daily puzzle was played";
    EXPECT_TRUE(played("\"gacha\"")) << "a gift pack was opened";
    EXPECT_GT(overlayFrames, dailyOverlayFrames) << "an interstitial after a regular level";
    EXPECT_GT(dailyOverlayFrames, 0) << "an interstitial after the daily puzzle's gift pack";
    headless.reset();
    engine::services::Install({});
    tessel::Config::instance->Reset();
}

}  // namespace
