#include <algorithm>
#include <climits>

#include "PlayTestSupport.h"
#include "bots/AutoSolver.h"
#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "play/Hints.h"

namespace {

using engine::Vector2;
using playtest::PlayFixture;
using tessel::Piece;

class PlayFault : public PlayFixture {};

bool DrawnBelow(const engine::Node* node, const engine::Node* ancestor) {
    for (; node; node = node->GetParent())
        if (node == ancestor) return true;
    return false;
}

// Two palette pieces touching diagonally: the enlarged grab area of one reaches over the
// other's tile only as a rectangle, so a press on either tile lands on its own piece, and the
// bot, which presses on tile centres, solves the level.
TEST_F(PlayFault, APressOnATileLandsOnItsOwnPieceWhenPiecesTouchDiagonally) {
    Boot("Diagonal");
    Piece* right = PieceAt(0);  // palette cell 1,1
    Piece* left = PieceAt(1);   // palette cell 0,1
    for (Piece* pressed : {right, left}) {
        const Vector2 press = TileAt(pressed);
        Down(press);
        MoveTo(press + Vector2{0, 40});
        EXPECT_EQ(pressed->state(), Piece::State::DRAGGING) << pressed->index();
        Piece* other = pressed == left ? right : left;
        EXPECT_NE(other->state(), Piece::State::DRAGGING) << pressed->index();
        Up(press + Vector2{0, 40});
        Settle(30);
    }

    auto* solver = level->GetNode()->AddComponent<tessel::AutoSolver>();
    solver->SetLevel(level);
    solver->SetOutput([](const std::string&) {});
    solver->Restart();
    headless->StepUntil([&] { return solver->result() != tessel::AutoSolver::Result::RUNNING; },
                        3000);
    EXPECT_EQ(solver->result(), tessel::AutoSolver::Result::SOLVED);
}

TEST(ImageHitShape, AHexagonIsHitInsideItsOutlineOnly) {
    platform::Headless headless{{TESSEL_RESOURCES_DIR, ""}};
    engine::Node* node = engine::Node::Create("Hex");
    node->SetSizeDelta({100, 80});
    auto* image = node->AddComponent<engine::Image>();
    const Vector2 c = node->GetPosition();
    const struct {
        Vector2 offset;
        bool hexagon;
    } CASES[] = {{{0, 0}, true},    {{49, 0}, true},    {{24, 39}, true},   {{-24, -39}, true},
                 {{45, 35}, false}, {{-45, 35}, false}, {{45, -35}, false}, {{0, 41}, false}};
    for (const auto& p : CASES) {
        image->SetHitShape(engine::Image::HitShape::RECTANGLE);
        EXPECT_EQ(image->HitTest(c + p.offset), std::abs(p.offset.y) <= 40) << p.offset.x;
        image->SetHitShape(engine::Image::HitShape::HEXAGON);
        EXPECT_EQ(image->HitTest(c + p.offset), p.hexagon) << p.offset.x << "," << p.offset.y;
    }
}

// A second controller in the scene that never got a level stays out of play: placing a piece
// neither crashes it nor counts for it, and it says so once.
TEST_F(PlayFault, AStrayLevelControllerIgnoresPieceEventsWithAWarning) {
    engine::LogCapture log;
    Boot("TwoPieces");
    engine::Node* stray = engine::Node::Create("Level (copy)", level->GetNode()->GetParent());
    auto* other = stray->AddComponent<tessel::Level>();
    headless->Step(2);
    Solve(PieceAt(0));
    Solve(PieceAt(1));
    Settle();
    EXPECT_EQ(other->stats().moves, 0);
    EXPECT_EQ(level->stats().moves, 2);
    size_t warnings = 0;
    for (const auto& e : log.Entries())
        warnings += e.message.find("'Level (copy)' has no level loaded") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
}

// The hint ghost lies beneath the pieces placed on the board, so a piece put in the wrong place
// stays in plain view.
TEST_F(PlayFault, TheHintGhostIsDrawnBeneathPlacedPieces) {
    Boot("TwoPieces");
    Solve(PieceAt(1));
    level->ShowHint(true, false);
    Settle(10);
    int lastGhost = -1, firstPlaced = INT_MAX;
    const auto& commands = headless->DrawList().Commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        const engine::Node* node = commands[i].node;
        if (DrawnBelow(node, level->hints()->GetNode())) lastGhost = static_cast<int>(i);
        for (const Piece* piece : level->pieces()) {
            if (piece->onBoard() && DrawnBelow(node, piece->GetNode()))
                firstPlaced = std::min(firstPlaced, static_cast<int>(i));
        }
    }
    ASSERT_GE(lastGhost, 0) << "the ghost shows";
    ASSERT_LT(firstPlaced, INT_MAX) << "a piece lies on the board";
    EXPECT_LT(lastGhost, firstPlaced);
}

}  // namespace
