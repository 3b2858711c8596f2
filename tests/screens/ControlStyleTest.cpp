// The same control looks the same on every screen, and controls of overlays never sit where a
// player's hand goes for a control of the screen beneath.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../progress/ProfileTestSupport.h"
#include "engine/Atlas.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/Game.h"
#include "platform/headless/Headless.h"
#include "util/Utils.h"

namespace {

// Builds single prefabs without starting the game and reads their pictures and boxes. The trees
// hang under one canvas, so boxes taken from different prefabs share the same coordinates and can
// be compared.
class ControlStyleTest : public ::testing::Test {
protected:
    ControlStyleTest() {
        // Comes before the first template is built, since the prefabs use the game's own
        // components.
        tessel::RegisterGameComponents();
        m_canvas = engine::Node::Create("Canvas");
        m_canvas->Stretch();
        m_canvas->SetActive(false);  // nothing of the templates runs
    }
    // Takes every tree built by the test with it. The body runs before the members are destroyed,
    // so the headless platform is still there.
    ~ControlStyleTest() override { engine::Node::Destroy(m_canvas); }

    // The canvas keeps the tree; the pointer returned is good until the fixture ends.
    engine::Node* Build(const std::string& path) {
        engine::Node* tree = engine::Node::Attach(engine::Templates::Build(path), m_canvas);
        // No frame is stepped in these tests, so the layout is forced here; otherwise the boxes
        // read later would not be laid out yet.
        engine::LayoutRebuilder::ForceRebuild(tree);
        return tree;
    }

    // Declared before the platform, which takes its path on construction. Members die in reverse
    // order, so the folder also outlasts the platform that uses it.
    profiletest::TempFolder m_data{"control-style"};
    platform::Headless m_headless{{TESSEL_RESOURCES_DIR, m_data.path().string()}};
    engine::Node* m_canvas = nullptr;
};

TEST_F(ControlStyleTest, EveryBackButtonOfTheGameWearsTheSamePicture) {
    std::string first;
    for (const char* path :
         {"Prefabs/Screens/WorldSelectionScreen", "Prefabs/Screens/LevelSelectionScreen",
          "Prefabs/Screens/GameScreen", "Prefabs/Screens/LevelScreen"}) {
        engine::Node* screen = Build(path);
        engine::Node* back = tessel::Utils::FindNode(screen, "ButtonBack");
        ASSERT_NE(back, nullptr) << path;
        const auto* image = back->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr) << path;
        // The first screen sets the picture that the others are held to.
        if (first.empty()) first = image->GetPicture();
        EXPECT_EQ(image->GetPicture(), first) << path;
        // A tint would make the same picture look different, so the colour is checked as well.
        EXPECT_EQ(image->GetColor(), engine::Color::White()) << path;
    }
}

TEST_F(ControlStyleTest, TheVideoAdsCloseButtonLiesClearOfTheGamesButtons) {
    engine::Node* game = Build("Prefabs/Screens/GameScreen");
    engine::Node* overlay = Build("Prefabs/Services/HouseAdOverlay");
    const engine::Node* close = tessel::Utils::FindNode(overlay, "Close");
    ASSERT_NE(close, nullptr);
    const engine::Rect c = close->GetWorldBounds();
    // A thumb's width apart at least, whichever way.
    constexpr float GAP = 60.0f;
    for (const char* name : {"ButtonSettings", "ButtonBack", "ButtonHint"}) {
        const engine::Node* button = tessel::Utils::FindNode(game, name);
        if (!button) continue;
        const engine::Rect b = button->GetWorldBounds();
        // A gap on one axis is enough. If the close button starts at x 900, a button ending at 830
        // is apart (900 > 890), while one ending at 850 is not (900 < 910) unless it is clear
        // above or below.
        const bool apart = c.x > b.XMax() + GAP || b.x > c.XMax() + GAP || c.y > b.YMax() + GAP ||
                           b.y > c.YMax() + GAP;
        EXPECT_TRUE(apart) << "the close button lies on or beside " << name;
    }
}

TEST_F(ControlStyleTest, TheTutorialLevelsMarkIsNotTheHintBulb) {
    engine::Node* element = Build("Prefabs/UI/Elements/LevelSelectionScreenElement");
    engine::Node* game = Build("Prefabs/Screens/GameScreen");
    const engine::Node* mark = tessel::Utils::FindNode(element, "TutorialIndicator");
    const engine::Node* hint = tessel::Utils::FindNode(game, "ButtonHint");
    ASSERT_TRUE(mark && hint);
    const std::string tutorial = mark->GetComponent<engine::Image>()->GetPicture();
    // The picture has to exist in an atlas; without this, a misspelt name would pass the
    // comparison below simply by matching nothing.
    EXPECT_NE(engine::Atlases::Find(tutorial), nullptr) << tutorial;
    // Inactive nodes are included, since the whole tree stands under an inactive canvas.
    for (const auto* image : hint->GetComponentsInChildren<engine::Image>(true))
        EXPECT_NE(image->GetPicture(), tutorial) << "the hint button shows the same picture";
}

}  // namespace
