/*
 * Sends clicks, moves and drags through the headless front end and checks which handlers hear them
 * and in what order. A Box gives a node an area that can be hit, and the handler on that node, or
 * on an ancestor, adds the node's name and the event to one shared list. Take hands that list over
 * and empties it. The pointer keeps its place between clicks, so a second click in a test may
 * begin with an exit from the node hit before. The last test reads the draw list instead of the
 * events.
 */
#include <gtest/gtest.h>

#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/EngineTestSupport.h"
#include "engine/Graphic.h"
#include "engine/PointerEvents.h"
#include "engine/RectMask.h"

using engine::Node;
using engine::Vector2;
using Strings = std::vector<std::string>;

namespace {

// One list for all handlers, so that the order of events across different nodes can be checked.
Strings g_events;

// A flat box that catches the pointer.
class Box : public engine::Graphic {
public:
    void Draw(engine::DrawList& list, const engine::DrawState& state) const override {
        // The group's opacity multiplies the box's own alpha, and the result goes into the draw
        // command.
        list.AddQuad(*GetNode(), this, m_color.WithAlpha(m_color.a * state.groupAlpha));
    }
};

// Records every pointer event it gets, by node name.
class Handler : public engine::Component,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IPointerClickHandler,
                public engine::IPointerEnterHandler,
                public engine::IPointerExitHandler,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(engine::PointerEventData&) override { Note("beginDrag"); }
    void OnDrag(engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Note("endDrag"); }

private:
    void Note(const char* what) { g_events.push_back(GetNode()->GetName() + ":" + what); }
};

// Only clicks, so presses fall through to it as the click target.
class ClickOnly : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData&) override {
        g_events.push_back(GetNode()->GetName() + ":click");
    }
};

class Pointer : public ::testing::Test, public enginetest::EngineFixture {
protected:
    // The list outlives a single test, so what an earlier one left in it is dropped here.
    Pointer() { g_events.clear(); }

    // A 200 x 200 box centred at `centre` (canvas units).
    Node* MakeBox(const std::string& name, Vector2 centre, Node* parent = nullptr) {
        Node* n = Node::Create(name, parent);
        n->SetAnchors({0, 0}, {0, 0});
        // A child is anchored to the middle of its parent instead of the corner. The position set
        // below is still in canvas units: a panel and its icon both given {540, 960} lie on top of
        // each other.
        if (parent) n->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        n->SetSizeDelta({200, 200});
        n->SetPosition(centre);
        n->AddComponent<Box>();
        return n;
    }
    Strings Take() {
        Strings e = g_events;
        g_events.clear();
        return e;
    }
};

TEST_F(Pointer, TheTopMostTargetInDrawOrderTakesThePress) {
    // Under covers x from 400 to 600 and Over from 450 to 650, so 540 lies in both and 420 in
    // Under alone.
    MakeBox("Under", {500, 500})->AddComponent<Handler>();
    MakeBox("Over", {550, 500})->AddComponent<Handler>();  // later root: drawn on top
    headless.Click({540, 500});
    EXPECT_EQ(Take(), (Strings{"Over:enter", "Over:down", "Over:up", "Over:click"}));
    headless.Click({420, 500});  // only the lower box is there
    // The exit from Over comes first, since the previous click left the pointer on it.
    EXPECT_EQ(Take(),
              (Strings{"Over:exit", "Under:enter", "Under:down", "Under:up", "Under:click"}));
}

TEST_F(Pointer, EventsBubbleToTheNearestAncestorWithAHandler) {
    Node* panel = MakeBox("Panel", {540, 960});
    panel->AddComponent<Handler>();
    // The icon is hit first but has no handler, so the events go up to the panel.
    Node* icon = MakeBox("Icon", {540, 960}, panel);
    icon->SetSizeDelta({50, 50});
    headless.Click({540, 960});
    EXPECT_EQ(Take(), (Strings{"Panel:enter", "Panel:down", "Panel:up", "Panel:click"}));
}

TEST_F(Pointer, GroupsThatDoNotBlockRaycastsLetThePointerThrough) {
    MakeBox("Back", {540, 960})->AddComponent<Handler>();
    Node* front = MakeBox("Front", {540, 960});
    front->AddComponent<Handler>();
    auto* group = front->AddComponent<engine::CanvasGroup>();
    // Front is drawn over Back and has a handler of its own; only this setting makes the pointer
    // pass it by.
    group->SetBlocksRaycasts(false);
    headless.Click({540, 960});
    EXPECT_EQ(Take(), (Strings{"Back:enter", "Back:down", "Back:up", "Back:click"}));

    // A child group that ignores its parents catches the pointer again.
    Node* badge = MakeBox("Badge", {540, 960}, front);
    badge->AddComponent<Handler>();
    auto* own = badge->AddComponent<engine::CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    headless.Click({540, 960});
    // Enter also reaches the ancestors of the node that was hit, parent first, while the press
    // goes to the nearest handler alone. Front therefore hears enter and nothing more.
    EXPECT_EQ(Take(), (Strings{"Back:exit", "Front:enter", "Badge:enter", "Badge:down", "Badge:up",
                               "Badge:click"}));
}

TEST_F(Pointer, InactiveAndNonTargetGraphicsAreIgnored) {
    MakeBox("Back", {540, 960})->AddComponent<Handler>();
    // Off and Deco are both made after Back, so either would take the click if it counted as a
    // target.
    Node* off = MakeBox("Off", {540, 960});
    off->AddComponent<Handler>();
    off->SetActive(false);
    Node* deco = MakeBox("Deco", {540, 960});
    deco->GetComponent<Box>()->SetRaycastTarget(false);
    headless.Click({540, 960});
    EXPECT_EQ(Take(), (Strings{"Back:enter", "Back:down", "Back:up", "Back:click"}));
}

TEST_F(Pointer, MasksClipThePointer) {
    Node* viewport = MakeBox("Viewport", {540, 960});
    viewport->AddComponent<engine::RectMask>();
    // Keeps the viewport's own box from being hit, so that only the item can answer.
    viewport->GetComponent<Box>()->SetRaycastTarget(false);
    Node* item = MakeBox("Item", {540, 960}, viewport);
    item->SetSizeDelta({600, 200});  // pokes out of the 200-wide viewport
    item->AddComponent<Handler>();
    // The item covers x from 240 to 840, the viewport only 440 to 640. At 720 the pointer is on
    // the item but outside the mask; at 600 it is inside both.
    headless.Click({720, 960});
    EXPECT_TRUE(Take().empty());
    headless.Click({600, 960});
    EXPECT_EQ(Take(), (Strings{"Item:enter", "Item:down", "Item:up", "Item:click"}));
}

TEST_F(Pointer, ADragCancelsTheClick) {
    MakeBox("Piece", {540, 960})->AddComponent<Handler>();
    // Four steps of 40 put the pointer at 580, 620, 660 and 700, and the box ends at 640. Four
    // drags are expected, with the exit before the third, then up before endDrag and no click.
    headless.Drag({540, 960}, {700, 960}, 4);
    // The pointer leaves the 200-wide box on the third step; the drag goes on regardless.
    EXPECT_EQ(Take(),
              (Strings{"Piece:enter", "Piece:down", "Piece:beginDrag", "Piece:drag", "Piece:drag",
                       "Piece:exit", "Piece:drag", "Piece:drag", "Piece:up", "Piece:endDrag"}));
}

TEST_F(Pointer, SmallMovementsBelowTheThresholdStillClick) {
    MakeBox("Button", {540, 960})->AddComponent<Handler>();
    headless.PointerDown({540, 960});
    headless.Step();
    // A move of 5 across and 3 up is about 5.8 units long, too short to begin a drag, so the
    // release still counts as a click.
    headless.PointerMove({545, 963});
    headless.Step();
    headless.PointerUp({545, 963});
    headless.Step();
    EXPECT_EQ(Take(), (Strings{"Button:enter", "Button:down", "Button:up", "Button:click"}));
}

TEST_F(Pointer, ReleasingOverAnotherTargetIsNoClick) {
    MakeBox("A", {300, 960})->AddComponent<ClickOnly>();
    MakeBox("B", {800, 960})->AddComponent<ClickOnly>();
    headless.PointerDown({300, 960});
    headless.Step();
    headless.PointerUp({800, 960});  // no drag handler, so no drag either
    headless.Step();
    // A click needs press and release on the same target; here the press was on A and the release
    // on B.
    EXPECT_TRUE(Take().empty());
    // A full click on B shows that it can be hit and that the earlier press left nothing behind.
    headless.Click({800, 960});
    EXPECT_EQ(Take(), (Strings{"B:click"}));
}

TEST_F(Pointer, DestroyingTheHeldTargetMidPressIsSafe) {
    Node* box = MakeBox("Doomed", {540, 960});
    box->AddComponent<Handler>();
    headless.PointerDown({540, 960});
    headless.Step();
    Node::Destroy(box);
    // The box is gone after this frame, while the pointer is still held down on it. The move and
    // release that follow must not reach its handler, so neither up nor exit is expected.
    headless.Step();
    headless.PointerMove({560, 960});
    headless.PointerUp({560, 960});
    headless.Step();
    EXPECT_EQ(Take(), (Strings{"Doomed:enter", "Doomed:down"}));
}

TEST_F(Pointer, DrawListFollowsDrawOrderAndGroupOpacity) {
    Node* a = MakeBox("A", {300, 300});
    // The group dims the node it sits on as well as the children.
    a->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    Node* child = MakeBox("AChild", {300, 300}, a);
    child->GetComponent<Box>()->SetColor({1, 0, 0, 0.5f});
    MakeBox("B", {600, 600});
    headless.Step();
    const auto& commands = headless.DrawList().Commands();
    // One command for each box, parent before child and then the later root.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].node->GetName(), "A");
    EXPECT_EQ(commands[1].node->GetName(), "AChild");
    EXPECT_EQ(commands[2].node->GetName(), "B");
    EXPECT_FLOAT_EQ(commands[0].color.a, 0.5f);
    // The child's own 0.5 times the group's 0.5.
    EXPECT_FLOAT_EQ(commands[1].color.a, 0.25f);
    // The first corner is the centre less half the size: 600 - 100 on both axes.
    EXPECT_EQ(commands[2].corners[0], (Vector2{500, 500}));
}

}  // namespace
