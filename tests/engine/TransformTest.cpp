/*
 * Builds small node trees and compares their world positions, sizes, scales and rotations with
 * values worked out by hand. The reference canvas is 1080 x 1920 with its origin at the lower
 * left, and a new node sits at the centre of its parent, or of the canvas if it has none.
 * Placement is read straight after a setter, with no frame stepped in between, so a change to a
 * parent or to the canvas must show in its children at once.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/EngineTestSupport.h"
#include "engine/World.h"

using engine::Node;
using engine::Vector2;

namespace {

class Transform : public ::testing::Test, public enginetest::EngineFixture {};

// Allows for the float rounding that builds up through scales and rotations, and checks both axes
// even if the first is off.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(Transform, AnchorsPivotAndSizePlaceTheRectInsideTheParent) {
    Node* root = Node::Create("Root");
    root->Stretch();  // the whole 1080 x 1920 canvas
    EXPECT_EQ(root->GetSize(), (Vector2{1080, 1920}));
    ExpectNear(root->GetPosition(), {540, 960});

    Node* bar = Node::Create("Bar", root);
    // Pinned to the top edge, stretched across, 200 tall, hanging down from its top.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    // Size delta is added to the span between the anchors: 1080 - 40 = 1040 across. The vertical
    // anchors coincide, so 200 is the whole height.
    bar->SetSizeDelta({-40, 200});
    bar->SetAnchoredPosition({0, -10});
    EXPECT_EQ(bar->GetSize(), (Vector2{1040, 200}));
    // The pivot is the top middle, so the position is 10 below the canvas top: 1920 - 10 = 1910.
    ExpectNear(bar->GetPosition(), {540, 1910});
    Vector2 c[4];
    bar->GetWorldCorners(c);
    // Corner 0 is the lower left and corner 2 the upper right: 540 - 520 = 20 and 1910 - 200 =
    // 1710.
    ExpectNear(c[0], {20, 1710});
    ExpectNear(c[2], {1060, 1910});

    // Children follow when the parent's size changes.
    root->SetSizeDelta({-80, 0});
    // The root shrinks to 1000 wide around its centre, so the bar keeps its place and becomes 1000
    // - 40 = 960 wide.
    ExpectNear(bar->GetPosition(), {540, 1910});
    EXPECT_EQ(bar->GetSize(), (Vector2{960, 200}));
}

TEST_F(Transform, ScaleAndRotationComposeDownTheTree) {
    Node* parent = Node::Create("P");
    parent->SetAnchoredPosition({100, 0});  // anchored at the canvas centre
    parent->SetLocalScale(2.0f);
    parent->SetLocalRotation(90.0f);
    Node* child = Node::Create("C", parent);
    child->SetAnchoredPosition({10, 0});
    ExpectNear(parent->GetPosition(), {640, 960});
    // 10 right, doubled, turned a quarter counter-clockwise: 20 up.
    ExpectNear(child->GetPosition(), {640, 980});
    ExpectNear(child->GetLossyScale(), {2, 2});
    EXPECT_FLOAT_EQ(child->GetWorldRotation(), 90.0f);
    // The way back from world to local must undo the scale and the turn too, so the child's own
    // position becomes its origin.
    ExpectNear(child->InverseTransformPoint({640, 980}), {0, 0});
}

TEST_F(Transform, ReparentingKeepsOrDropsTheWorldPlacement) {
    Node* a = Node::Create("A");
    a->SetAnchoredPosition({-200, 300});
    a->SetLocalScale(0.5f);
    a->SetLocalRotation(30.0f);
    Node* item = Node::Create("Item");
    item->SetAnchoredPosition({50, 50});
    const Vector2 before = item->GetPosition();

    // Keeping the world placement means the local values must cancel the new parent's: its scale
    // of 0.5 and turn of 30 degrees may not show in the item.
    item->SetParent(a, true);
    ExpectNear(item->GetPosition(), before);
    ExpectNear(item->GetLossyScale(), {1, 1});
    EXPECT_NEAR(item->GetWorldRotation(), 0.0f, 1e-4f);
    EXPECT_EQ(item->GetParent(), a);

    Node* b = Node::Create("B");
    b->SetAnchoredPosition({100, 0});
    const Vector2 local = item->GetAnchoredPosition();
    item->SetParent(b, false);
    EXPECT_EQ(item->GetAnchoredPosition(), local);
    // Without it the local offset stays as it was and the item moves with the new parent.
    ExpectNear(item->GetPosition(), b->TransformPoint(local));
}

TEST_F(Transform, ReparentingUnderItsOwnDescendantIsRefused) {
    engine::LogCapture log;
    Node* a = Node::Create("A");
    Node* b = Node::Create("B", a);
    // Accepting this would make a loop of parents, so the call is refused with an error and both
    // links stay as they were.
    a->SetParent(b);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(b->GetParent(), a);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "descendant"));
}

TEST_F(Transform, SiblingOrderIsDrawOrder) {
    Node* root = Node::Create("Root");
    Node* first = Node::Create("First", root);
    Node* second = Node::Create("Second", root);
    // Children are appended as they are created. Moving the first to the end lets the second slide
    // down to index 0.
    first->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), second);
    EXPECT_EQ(first->GetSiblingIndex(), 1);
    first->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), first);
}

TEST_F(Transform, SetPositionMovesThePivotToAWorldPoint) {
    Node* parent = Node::Create("P");
    parent->SetLocalScale(3.0f);
    Node* child = Node::Create("C", parent);
    // The point is in world units, so it has to be taken back through the parent's place and its
    // scale of 3: across, (10 - 540) / 3 is about -176.7 in local units.
    child->SetPosition({10, 20});
    ExpectNear(child->GetPosition(), {10, 20});
    child->SetLocalPosition({1, 2});
    ExpectNear(child->GetLocalPosition(), {1, 2});
}

}  // namespace

namespace {

class CanvasShape : public ::testing::Test, public enginetest::EngineFixture {};

// A taller canvas keeps edge-anchored nodes at their edges; nodes marked for the safe area stay
// clear of the insets, the others (backgrounds) still cover everything.
TEST_F(CanvasShape, EdgeAnchorsFollowATallerCanvasAndTheSafeArea) {
    engine::World& world = *engine::World::Current();
    Node* screen = Node::Create("Screen");
    screen->Stretch();
    Node* background = Node::Create("Background", screen);
    background->Stretch();
    Node* header = Node::Create("Header", screen);
    header->SetAnchors({0, 1}, {1, 1});
    header->SetPivot({0.5f, 1});
    header->SetSizeDelta({0, 200});
    header->SetInSafeArea(true);
    Node* footer = Node::Create("Footer", screen);
    footer->SetAnchors({0.5f, 0}, {0.5f, 0});
    footer->SetSizeDelta({100, 100});
    footer->SetAnchoredPosition({0, 100});
    footer->SetInSafeArea(true);
    Node* middle = Node::Create("Middle", screen);
    middle->SetSizeDelta({10, 10});

    // Only the height grows, by 420. The header goes up with the top edge, the footer stays 100
    // above the bottom, and the centred node moves to 2340 / 2 = 1170.
    world.SetCanvasSize({1080, 2340});
    EXPECT_EQ(background->GetSize(), (Vector2{1080, 2340}));
    ExpectNear(header->GetPosition(), {540, 2340});
    ExpectNear(footer->GetPosition(), {540, 100});
    ExpectNear(middle->GetPosition(), {540, 1170});

    // The insets are left, right, top and bottom. The safe width is 1080 - 10 - 30 = 1040 with its
    // middle at 530, the header drops to 2340 - 120 = 2220 and the footer rises to 100 + 60 = 160.
    world.SetSafeArea({10, 30, 120, 60});
    EXPECT_EQ(background->GetSize(), (Vector2{1080, 2340})) << "backgrounds fill the notch";
    ExpectNear(header->GetPosition(), {530, 2220});
    EXPECT_EQ(header->GetSize(), (Vector2{1040, 200}));
    ExpectNear(footer->GetPosition(), {530, 160});
    // Not marked for the safe area, so it stays centred on the full canvas.
    ExpectNear(middle->GetPosition(), {540, 1170});

    // Nonsense from a front end is no inset at all.
    world.SetSafeArea({-5, std::numeric_limits<float>::quiet_NaN(), 0, 0});
    EXPECT_EQ(world.GetSafeArea(), engine::SafeAreaInsets{});
    ExpectNear(footer->GetPosition(), {540, 100});
    // Back at the reference height with no insets, the header returns to the plain top edge, which
    // shows that nothing of the earlier shapes was kept.
    world.SetCanvasSize(engine::World::REFERENCE_CANVAS);
    ExpectNear(header->GetPosition(), {540, 1920});
}

}  // namespace
