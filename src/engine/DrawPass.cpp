#include "engine/DrawPass.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/Graphic.h"
#include "engine/RectMask.h"
#include "engine/World.h"

namespace engine {

namespace {
Rect WorldBounds(const Node& node) {
    Vector2 c[4];
    node.GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void DrawNode(const Node& node, float parentAlpha, DrawList& list) {
    if (!node.IsActiveInHierarchy())
        return;
    float alpha = parentAlpha;
    bool clips = false;
    for (const auto& c : node.Components()) {
        if (!c->IsActiveAndEnabled())
            continue;
        if (c->HasTrait(Component::TRAIT_GROUP)) {
            const auto* group = static_cast<const CanvasGroup*>(c.get());
            alpha = (group->IgnoresParentGroups() ? 1.0f : alpha) * group->GetAlpha();
        } else if (c->HasTrait(Component::TRAIT_MASK)) {
            clips = true;
        }
    }
    if (clips)
        list.PushClip(node, WorldBounds(node));
    const DrawState state{alpha};
    for (const auto& c : node.Components()) {
        if (!c->IsActiveAndEnabled())
            continue;
        if (c->HasTrait(Component::TRAIT_GRAPHIC)) {
            static_cast<const Graphic*>(c.get())->Draw(list, state);
        }
    }
    for (const auto& child : node.Children())
        DrawNode(*child, alpha, list);
    if (clips)
        list.PopClip(node);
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
