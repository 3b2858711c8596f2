/*
 * Sets up a level in a headless engine and gives tests pointer gestures to play it with. SetUp
 * installs the hooks, Boot must come next, and the gestures work on the level it loaded. Pointer
 * positions are in world coordinates and piece targets in the board's frame, with World converting
 * between them. The pointer helpers run a frame after each input, so its effects can be checked at
 * once.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestFolders.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "game/Game.h"
#include "level/LevelProperties.h"
#include "platform/desktop/DesktopFileSystem.h"
#include "platform/headless/Headless.h"
#include "play/Board.h"
#include "play/Level.h"
#include "play/Palette.h"
#include "play/PaletteSlot.h"
#include "play/Piece.h"
#include "play/PlayLevelScreen.h"
#include "play/PlayServices.h"
#include "play/Tile.h"
#include "progress/LevelManager.h"

namespace playtest {

using engine::Vector2;
using tessel::LevelManager;

// A file that cannot be read fails the test but does not stop it: the caller gets empty properties
// and the reason is in the message.
inline tessel::LevelProperties ReadLevel(const std::string& name) {
    std::string error;
    platform::DesktopFileSystem files;
    auto level = tessel::PlayLevelScreen::ReadLevelFile(
        files, std::string(TESSEL_TEST_DATA_DIR) + "/play/" + name + ".json", error);
    EXPECT_TRUE(level) << error;
    return level ? *level : tessel::LevelProperties();
}

// A level controller from its template in a headless engine, driven by pointer input frame by
// frame. The adapter's stand-ins record what play reports and answer for popups and hints.
class PlayFixture : public testing::Test {
protected:
    struct Report {
        std::string event;
        tessel::AnalyticsParameters params;
    };

    void SetUp() override {
        tessel::PlayServices::Hooks hooks;
        hooks.report = [this](const std::string& e, const tessel::AnalyticsParameters& p) {
            // The parameters are kept here, while the journal holds only the name, to show its
            // order among saves and unlocks.
            reports.push_back({e, p});
            journal.push_back("report:" + e);
        };
        hooks.isPopupShowing = [this] { return popupShowing; };
        hooks.isFullScreenAdShowing = [this] { return adShowing; };
        hooks.hintsLeft = [this] { return hintsLeft; };
        // Takes without looking, so a level that charged with none left would show up as -1.
        hooks.takeHint = [this] { --hintsLeft; };
        hooks.saveProfile = [this] { journal.push_back("save"); };
        hooks.hasCurrentLevel = [] { return true; };
        hooks.unlockNextLevel = [this] { journal.push_back("unlock"); };
        hooks.playSound = [this](const std::string& id, float, float) { sounds.push_back(id); };
        tessel::PlayServices::SetHooks(std::move(hooks));
    }
    void TearDown() override {
        // The engine goes first, so play still finds its hooks while it is torn down. They capture
        // this fixture and must be gone before it is.
        headless.reset();
        tessel::PlayServices::ClearHooks();
    }

    void Boot(const std::string& name, LevelManager::Mode mode = LevelManager::Mode::BASIC,
              bool solved = false) {
        props = ReadLevel(name);
        // Assigning alone would build the new engine before destroying the old one.
        headless.reset();  // one engine at a time
        headless = std::make_unique<platform::Headless>(platform::HeadlessOptions{
            TESSEL_RESOURCES_DIR, test_support::FreshDataDir("play-tests")});
        // The template is made of these components, so they must be registered before it is
        // instantiated.
        tessel::RegisterGameComponents();
        engine::Node* root = engine::Node::Create("Root");
        root->Stretch();
        // The mode is set before the level loads, since it decides how the pieces behave.
        root->AddComponent<LevelManager>()->SetMode(mode);
        engine::Node* node = engine::Templates::Instantiate("Prefabs/Game/Level", root);
        ASSERT_TRUE(node);
        level = node->GetComponent<tessel::Level>();
        ASSERT_TRUE(level);
        level->Init();
        level->Load(props, solved);
        headless->Step();
        ASSERT_EQ(level->state(), tessel::Level::State::GAME_ON);
    }

    tessel::Piece* PieceAt(int i) const { return level->pieces().at(static_cast<size_t>(i)); }
    tessel::Board* Board() const { return level->board(); }
    // World centre of a piece's visible tile.
    static Vector2 TileAt(const tessel::Piece* piece, int tile = 0) {
        return piece->tiles().at(static_cast<size_t>(tile))->GetNode()->GetPosition();
    }
    // Board-frame position to the world and back.
    Vector2 World(Vector2 boardLocal) const {
        // The container that holds dragged pieces serves as the board's frame.
        return level->draggingContainer()->TransformPoint(boardLocal);
    }

    void Down(Vector2 p) {
        headless->PointerDown(p);
        headless->Step();
    }
    void MoveTo(Vector2 p) {
        headless->PointerMove(p);
        headless->Step();
    }
    void Up(Vector2 p) {
        headless->PointerUp(p);
        headless->Step();
    }
    void Tap(Vector2 p) {
        Down(p);
        Up(p);
    }
    // Picks a piece up by its first tile and moves it, in `steps` frames, so that its origin
    // lies at `boardTarget` (board frame); the pointer stays down.
    void PickAndHold(tessel::Piece* piece, Vector2 boardTarget, int steps = 4) {
        const Vector2 start = TileAt(piece);
        Down(start);
        MoveTo(start + Vector2{0, 30});  // past the drag threshold
        ASSERT_EQ(piece->state(), tessel::Piece::State::DRAGGING);
        const Vector2 pointer =
            level->draggingContainer()->InverseTransformPoint(start + Vector2{0, 30});
        // Measured after the lift, and kept so that the piece hangs from the pointer unchanged.
        // With the origin at (10, 20) and the pointer at (15, 50) the offset is (5, 30), so a
        // target of (100, 0) sends the pointer to (105, 30).
        const Vector2 offset = pointer - piece->position();
        const Vector2 from = start + Vector2{0, 30};
        const Vector2 to = World(boardTarget + offset);
        // The last step has a fraction of exactly 1, so the pointer ends on the target: four steps
        // go to 0.25, 0.5, 0.75 and 1.
        for (int i = 1; i <= steps; ++i)
            MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        held = to;
    }
    void Drop() { Up(held); }
    // Where a piece lies when it covers its own cells (board frame), turned as it is now.
    Vector2 SolutionPosition(const tessel::Piece* piece) const {
        // Takes the smallest x and y of the tiles and of the piece's cells. As both have the same
        // shape, the difference is the shift: tiles from (-10, -5) and cells from (90, 45) give
        // (100, 50). This holds only when the piece is in its solution turn.
        Vector2 tiles{1e9f, 1e9f}, cells{1e9f, 1e9f};
        for (const tessel::Tile* t : piece->tiles())
            tiles = {std::min(tiles.x, t->position().x), std::min(tiles.y, t->position().y)};
        for (int x = 0; x < Board()->width(); ++x) {
            for (int y = 0; y < Board()->height(); ++y) {
                // A piece that owns no cell leaves the minimum at 1e9, so the result is of no use
                // for a decoy.
                if (Board()->GetCorrectPieceIndex(x, y) != piece->index()) continue;
                const Vector2 c = Board()->GetCellPosition(x, y);
                cells = {std::min(cells.x, c.x), std::min(cells.y, c.y)};
            }
        }
        return cells - tiles;
    }
    void Solve(tessel::Piece* piece) {
        PickAndHold(piece, SolutionPosition(piece));
        Drop();
    }
    void Settle(int frames = 6) { headless->Step(frames); }

    std::unique_ptr<platform::Headless> headless;
    tessel::LevelProperties props;
    tessel::Level* level = nullptr;
    // World position where the last pick-up left the pointer; Drop releases there.
    Vector2 held;
    std::vector<Report> reports;
    std::vector<std::string> journal;
    std::vector<std::string> sounds;
    bool popupShowing = false;
    bool adShowing = false;
    // Starts at none, so a test of paid hints has to grant some first.
    int hintsLeft = 0;
};

}  // namespace playtest
