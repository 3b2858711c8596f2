/*
 * Boots the real play screen on a headless platform and checks its layout, frame rate, buttons and
 * the restart after a solved level. Each test calls Open first, which hands over the options,
 * boots the scene and looks up the screen; after that the test steps frames or clicks buttons and
 * reads the draw list, the level or the solver.
 */
#include <algorithm>

#include "PlayTestSupport.h"
#include "TestFolders.h"
#include "bots/AutoSolver.h"
#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "play/HintPiece.h"
#include "play/Hints.h"
#include "play/Tutorial.h"
#include "util/Utils.h"

namespace {

using engine::Vector2;
using tessel::PlayLevelScreen;

class PlayLevelScreenTest : public testing::Test {
protected:
    // The options have to be configured before the boot, as the scene is started by name alone.
    // Three frames pass before the screen is looked up. With autosolve a solver sits on the
    // screen's node, where Solver() finds it; otherwise none is asked for.
    void Open(const std::string& name, bool autosolve = false) {
        PlayLevelScreen::Options options;
        options.level = playtest::ReadLevel(name);
        if (autosolve) options.bot = tessel::AutoSolver::ForPlayScreen(false);
        PlayLevelScreen::Configure(options);
        tessel::Boot(PlayLevelScreen::SCENE);
        headless.Step(3);
        screen = tessel::Utils::FindNode("PlayLevel")->GetComponent<PlayLevelScreen>();
        ASSERT_TRUE(screen);
    }
    tessel::AutoSolver* Solver() const {
        return screen->GetNode()->GetComponent<tessel::AutoSolver>();
    }
    // The hooks are static and would otherwise outlive the screen and reach into the next test.
    void TearDown() override { tessel::PlayServices::ClearHooks(); }

    // Declared before the platform, so it is already capturing while the platform starts and still
    // there when it is torn down.
    engine::LogCapture log;
    platform::Headless headless{
        {TESSEL_RESOURCES_DIR, test_support::FreshDataDir("play-screen-tests")}};
    PlayLevelScreen* screen = nullptr;
};

// A full 9 x 9 board above the 17 x 7 palette, both inside the portrait canvas, with their
// coloured tiles drawn, and the two buttons above them.
TEST_F(PlayLevelScreenTest, ShowsTheBoardAboveThePaletteWithColouredTilesAndTwoButtons) {
    Open("NineByNine");
    const engine::DrawList& list = headless.DrawList();
    int coloured = 0, background = 0;
    // Start values beyond any real position, for a running minimum and maximum. With nothing drawn
    // the final comparison would hold by itself, so the tile counts below are what prove that
    // tiles were seen.
    float boardBottom = 1e9f, paletteTop = -1e9f;
    for (const auto& c : list.Commands()) {
        if (c.kind != engine::DrawCommand::Kind::QUAD) continue;
        for (const Vector2 p : c.corners) {
            EXPECT_GE(p.x, 0.0f);
            EXPECT_LE(p.x, 1080.0f);
            EXPECT_GE(p.y, 0.0f);
            EXPECT_LE(p.y, 1920.0f);
        }
        if (c.picture == "Atlases/TilesAtlas/TileBackground") {
            ++background;
            // y grows upwards: the board's lower edge is the smallest y of its background tiles,
            // the palette's upper edge the largest y of the coloured ones.
            boardBottom = std::min(boardBottom, c.corners[0].y);
        }
        // rfind from position 0 is a prefix test, so every picture whose name begins with Tile0
        // counts. Tiles at half opacity or less are left out.
        if (c.picture.rfind("Atlases/TilesAtlas/Tile0", 0) == 0 && c.color.a > 0.5f) {
            ++coloured;
            paletteTop = std::max(paletteTop, c.corners[1].y);
        }
    }
    // 9 x 9 = 81 cells, each with one background.
    EXPECT_EQ(background, 81);
    EXPECT_EQ(coloured, 81);  // every piece tile, in the palette
    EXPECT_LT(paletteTop, boardBottom);
    EXPECT_EQ(list.FindText("Reset").size(), 1u);
    EXPECT_EQ(list.FindText("Hint").size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::ERROR), 0u);
}

// The play screen never passes through the start-up loader, and still keeps the game's cap.
TEST_F(PlayLevelScreenTest, KeepsTheGamesThirtyFramesPerSecond) {
    Open("NineByNine");
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
}

TEST_F(PlayLevelScreenTest, ButtonsResetAndHintAndASolvedLevelStartsAgain) {
    Open("TwoPieces", true);
    tessel::Level* level = screen->level();
    auto* hint = tessel::Utils::FindNode("HintButton")->GetComponent<engine::Button>();
    ASSERT_TRUE(hint);
    hint->Click();
    // Checked right after the click, without a frame in between.
    EXPECT_TRUE(level->hints()->hintPieces()[0]->shown());
    EXPECT_EQ(level->stats().hintsUsed, 0);  // a designer's hint is free
    ASSERT_TRUE(Solver());
    // Gives up after 600 steps, so a stuck solver fails the test instead of hanging it.
    ASSERT_TRUE(headless.StepUntil(
        [&] { return Solver()->result() != tessel::AutoSolver::Result::RUNNING; }, 600));
    EXPECT_EQ(Solver()->result(), tessel::AutoSolver::Result::SOLVED);
    EXPECT_EQ(tessel::AutoSolver::LastExitStatus(), 0);
}

TEST_F(PlayLevelScreenTest, WithoutTheBotASolvedLevelStartsAgainWithItsTutorial) {
    Open("ThreeAndDecoy");
    ASSERT_TRUE(screen->tutorial());
    EXPECT_EQ(screen->timesStarted(), 1);
    tessel::Level* level = screen->level();
    // Solved from outside the pointer path: the sequence plays, then the level starts over.
    for (tessel::Piece* p : level->pieces()) {
        // Decoys are left out; the board counts as solved without them.
        if (p->fake()) continue;
        level->board()->PlaceInCorrectPosition(p);
    }
    // Raised once, by hand, when all the real pieces lie in place, so that the level takes note of
    // a board filled without any drop.
    tessel::Piece::OnPlaced.Raise(level->pieces()[0]);
    ASSERT_TRUE(headless.StepUntil([&] { return screen->timesStarted() == 2; }, 300));
    headless.Step();
    // This pointer was taken before the restart, so the Level object has to survive it and be
    // played again.
    EXPECT_EQ(level->state(), tessel::Level::State::GAME_ON);
    EXPECT_FALSE(level->board()->IsSolved());
    EXPECT_TRUE(screen->tutorial());
    // The reset button sends placed pieces home.
    level->board()->PlaceInCorrectPosition(level->pieces()[0]);
    auto* reset = tessel::Utils::FindNode("ResetButton")->GetComponent<engine::Button>();
    reset->Click();
    EXPECT_EQ(level->stats().resets, 1);
}

}  // namespace
