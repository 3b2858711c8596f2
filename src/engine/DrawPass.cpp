/*
 * Walks every scene's tree depth first and appends draw commands to a list that is emptied first.
 * DrawNode settles a node's opacity and clipping from its live components before its graphics
 * draw, then passes the opacity down by value, so siblings do not affect each other. The clip
 * stack lives in the list, so each push needs its pop once the subtree is done.
 */
#include "engine/DrawPass.h"

#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/Graphic.h"
#include "engine/RectMask.h"
#include "engine/World.h"

namespace engine {

namespace {
void DrawNode(const Node& node, float parentAlpha, DrawList& list) {
    if (!node.IsActiveInHierarchy()) return;
    float alpha = parentAlpha;
    bool clips = false;
    for (const auto& c : node.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->HasTrait(Component::TRAIT_GROUP)) {
            const auto* group = static_cast<const CanvasGroup*>(c.get());
            // A group at 0.5 below one at 0.8 gives 0.4, or 0.5 if it ignores parent groups.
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
        DrawNode(*child, alpha, list);
    if (clips) list.PopClip(node);
}
}  // namespace

void DrawPass::Build(const World& world, DrawList& list) {
    list.Clear();
    for (const auto& scene : world.Scenes()) {
        for (const auto& root : scene->Roots())
            DrawNode(*root, 1.0f, list);
    }
}

}  // namespace engine
