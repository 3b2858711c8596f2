/*
 * Rebuilds the draw list from the scene trees, walking every scene's roots depth first. Opacity
 * travels down the recursion as a multiplied alpha, while clipping is kept in the list itself as
 * matching pushes and pops. A node's graphics come before its children, so children appear over
 * them, and the selected node gets its focus rings after its whole subtree.
 */
#include "engine/DrawPass.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/RectMask.h"
#include "engine/World.h"

namespace engine {

namespace {

// The rectangle's corners pushed out by `margin` along its own axes, so a turned or scaled
// control gets a ring of the same turn.
void Grow(const Vector2 (&in)[4], float margin, Vector2 (&out)[4]) {
    // With corners (0,0), (0,10), (20,10), (20,0) and margin 2, x is (2,0) and y is (0,2), so the
    // ring runs from (-2,-2) to (22,12). A side of zero length has no direction, so a canvas axis
    // stands in and nothing is divided by zero.
    const Vector2 right = in[3] - in[0], up = in[1] - in[0];
    const float w = right.Length(), h = up.Length();
    const Vector2 x = w > 0.0f ? right * (margin / w) : Vector2{margin, 0.0f};
    const Vector2 y = h > 0.0f ? up * (margin / h) : Vector2{0.0f, margin};
    out[0] = in[0] - x - y;
    out[1] = in[1] - x + y;
    out[2] = in[2] + x + y;
    out[3] = in[3] + x - y;
}

void DrawFocusMark(const Node& node, float alpha, DrawList& list) {
    const EventSystem::FocusMark& mark = EventSystem::GetFocusMark();
    for (const Component* c : node.GetComponents<Component>()) {
        if (c->MarksOwnFocus()) return;
    }
    Vector2 corners[4];
    node.GetWorldCorners(corners);
    for (const Component* c : node.GetComponents<Component>()) {
        const Node* part = c->FocusMarkCovers();
        if (!part || !part->IsActiveInHierarchy() || !part->IsChildOf(&node)) continue;
        // World bounds are upright boxes, so a ring widened to take in a part no longer follows
        // the node's turn.
        const Rect a = node.GetWorldBounds(), b = part->GetWorldBounds();
        const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
        const float right = std::max(a.XMax(), b.XMax()), top = std::max(a.YMax(), b.YMax());
        corners[0] = {left, bottom};
        corners[1] = {left, top};
        corners[2] = {right, top};
        corners[3] = {right, bottom};
    }
    auto ring = [&](const std::string& picture, Color color, float margin) {
        if (picture.empty()) return;
        DrawCommand& c = list.Next();
        c.kind = DrawCommand::Kind::QUAD;
        c.node = &node;
        Grow(corners, margin, c.corners);
        c.picture = picture;
        c.sliced = true;
        c.color = {color.r, color.g, color.b, color.a * alpha};
    };
    // The inner ring goes second so that it lies over the outer one.
    ring(mark.outerPicture, mark.outerColor, mark.outerMargin);
    ring(mark.innerPicture, mark.innerColor, mark.innerMargin);
}

void DrawNode(const Node& node, float parentAlpha, DrawList& list, const Node* focused) {
    if (!node.IsActiveInHierarchy()) return;
    float alpha = parentAlpha;
    bool clips = false;
    // Groups and masks are gathered before anything is drawn, so a group also fades a graphic
    // added ahead of it. An alpha of 0.5 from above and a group at 0.5 give 0.25, or 0.5 when the
    // group ignores its parents.
    for (const auto& c : node.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->HasTrait(Component::TRAIT_GROUP)) {
            const auto* group = static_cast<const CanvasGroup*>(c.get());
            alpha = (group->IgnoresParentGroups() ? 1.0f : alpha) * group->GetAlpha();
        } else if (c->HasTrait(Component::TRAIT_MASK)) {
            clips = true;
        }
    }
    if (clips) list.PushClip(node, node.GetWorldBounds());
    const DrawState state{alpha};
    for (const auto& c : node.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->HasTrait(Component::TRAIT_GRAPHIC)) {
            static_cast<const Graphic*>(c.get())->Draw(list, state);
        }
    }
    for (const auto& child : node.Children())
        DrawNode(*child, alpha, list, focused);
    if (&node == focused) DrawFocusMark(node, alpha, list);
    if (clips) list.PopClip(node);
}
}  // namespace

void DrawPass::Build(const World& world, DrawList& list) {
    list.Clear();
    const EventSystem* events = EventSystem::Current();
    // Without an event system this stays null, which matches no node.
    const Node* focused = events ? events->GetSelected() : nullptr;
    for (const auto& scene : world.Scenes()) {
        for (const auto& root : scene->Roots())
            DrawNode(*root, 1.0f, list, focused);
    }
}

}  // namespace engine
