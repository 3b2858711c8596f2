/*
 * Runs layout passes over a node tree and answers how much room a node wants. ForceRebuild
 * finishes the horizontal axis before the vertical. On each, Calculate climbs from the leaves, so
 * a child's totals exist before its parent reads them through GetLayoutSize; Place then descends,
 * so a parent sizes its children before they arrange their own. Groups write positions and sizes
 * back through SetChildAlongAxis.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/Atlas.h"
#include "engine/Node.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
// Returns the first active and enabled component of the type, or null; a second live group on the
// same node is passed over.
template <class T>
T* Live(const Node& node) {
    for (const auto& c : node.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

void Calculate(Node& node, int axis) {
    for (const auto& child : node.Children()) {
        if (child->IsActiveInHierarchy()) Calculate(*child, axis);
    }
    if (auto* group = Live<LayoutGroup>(node)) group->CalculateLayout(axis);
    // A fitter sizes its node as soon as the node knows what it needs, so the group above
    // places it at its new size (a group that sizes its children overrides it afterwards).
    if (auto* fitter = Live<ContentSizeFitter>(node)) fitter->SetLayout(axis);
}

void Place(Node& node, int axis) {
    if (auto* group = Live<LayoutGroup>(node)) group->SetLayout(axis);
    for (const auto& child : node.Children()) {
        if (child->IsActiveInHierarchy()) Place(*child, axis);
    }
}
}  // namespace

void LayoutRebuilder::ForceRebuild(Node* root) {
    if (!root || !root->IsActiveInHierarchy()) return;
    for (int axis = 0; axis < 2; ++axis) {
        Calculate(*root, axis);
        Place(*root, axis);
    }
}

bool LayoutRebuilder::IsController(const Node& node) {
    return Live<LayoutGroup>(node) || Live<ContentSizeFitter>(node);
}

bool LayoutRebuilder::IsLayoutRoot(const Node& node) {
    // Looks past plain nodes up to the top, because a pass also reaches groups below nodes without
    // a controller.
    for (const Node* n = node.GetParent(); n; n = n->GetParent()) {
        if (IsController(*n)) return false;
    }
    return true;
}

LayoutSize LayoutRebuilder::GetLayoutSize(const Node& node, int axis) {
    LayoutSize size;
    if (const auto* group = Live<LayoutGroup>(node)) {
        size = group->GetTotal(axis);
    } else if (const auto* label = Live<Label>(node)) {
        // A label or picture sets no minimum, so a group short of room may shrink it towards zero.
        size.preferred = axis == 0 ? label->GetPreferredWidth() : label->GetPreferredHeight();
    } else if (const auto* image = Live<Image>(node); image && image->GetPictureInfo()) {
        size.preferred =
            axis == 0 ? image->GetPictureInfo()->size.x : image->GetPictureInfo()->size.y;
    }
    if (const auto* e = Live<LayoutElement>(node)) {
        const float min = e->GetMinSize(axis);
        const float preferred = e->GetPreferredSize(axis);
        const float flexible = e->GetFlexibleSize(axis);
        // A negative value leaves the measured number as it is.
        if (min >= 0.0f) size.min = min;
        if (preferred >= 0.0f) size.preferred = preferred;
        if (flexible >= 0.0f) size.flexible = flexible;
    }
    // Groups clamp and interpolate between the two, so they must be in order: a label 80 wide with
    // a minimum of 100 prefers 100.
    size.preferred = std::max(size.preferred, size.min);
    return size;
}

void LayoutRebuilder::SetChildAlongAxis(Node& child, int axis, float position, float size) {
    Vector2 amin = child.GetAnchorMin();
    Vector2 amax = child.GetAnchorMax();
    Vector2 delta = child.GetSizeDelta();
    Vector2 pos = child.GetAnchoredPosition();
    const Vector2 pivot = child.GetPivot();
    const Vector2 scale = child.GetLocalScale();
    if (axis == 0) {
        amin.x = amax.x = 0.0f;
        if (size >= 0.0f) delta.x = size;
        // The anchored position is the pivot's: left edge 20, width 100, scale 1 and pivot 0.5
        // give 70.
        pos.x = position + delta.x * scale.x * pivot.x;
    } else {
        amin.y = amax.y = 1.0f;  // from the top
        if (size >= 0.0f) delta.y = size;
        // Here y grows upwards while `position` counts down: 20 down, height 40, scale 1 and pivot
        // 0.5 give -40.
        pos.y = -position - delta.y * scale.y * (1.0f - pivot.y);
    }
    child.SetAnchors(amin, amax);
    child.SetSizeDelta(delta);
    child.SetAnchoredPosition(pos);
}

}  // namespace engine
