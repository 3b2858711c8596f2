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
#include "ui/framework/ScreenManager.h"

namespace {

bool UnderFader(const engine::Node* node) {
    for (; node; node = node->GetParent())
        if (node->GetName() == "Fader") return true;
    return false;
}

// What one frame shows: whether anything but black is drawn outside the fader, and how opaque
// the fader is.
struct FrameLook {
    bool lit = false;
    float fader = 0.0f;
};

FrameLook Look(const engine::DrawList& list) {
    FrameLook look;
    for (const engine::DrawCommand& c : list.Commands()) {
        if (c.kind != engine::DrawCommand::Kind::QUAD && c.kind != engine::DrawCommand::Kind::TEXT)
            continue;
        if (UnderFader(c.node)) {
            look.fader = std::max(look.fader, c.color.a);
            continue;
        }
        const bool coloured = !c.picture.empty() || c.kind == engine::DrawCommand::Kind::TEXT ||
                              std::max({c.color.r, c.color.g, c.color.b}) > 0.05f;
        if (c.color.a > 0.02f && coloured) look.lit = true;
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
        const FrameLook look = Look(headless->DrawList());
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

}  // namespace
