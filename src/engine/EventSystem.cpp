/*
 * Turns a frame's pointer samples into handler calls on scene nodes. Process passes the samples in
 * order to Move, Press, Release or Leave. Move raycasts for the node under the pointer, refreshes
 * the shared m_event through FillEvent and updates the hover; Press and Release call it first, so
 * they act on a current hover. Press stores the press, click and drag nodes that later moves and
 * the release use. These are raw pointers, so a node that goes away has to be passed to Forget.
 */
#include "engine/EventSystem.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/HandlerCalls.h"
#include "engine/World.h"

namespace engine {

namespace {
// Walks up from the given node, itself included, to the nearest one with a live component that
// implements H. Null in, or no such ancestor, gives null.
template <class H>
Node* FindHandler(Node* from) {
    for (Node* n = from; n; n = n->GetParent()) {
        for (const auto& c : n->Components()) {
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return n;
        }
    }
    return nullptr;
}

// Visits nodes depth-first in draw order and overwrites best at each hit, so the last hit is the
// top-most. An inactive node, or a mask that misses the point, ends its whole subtree but leaves
// an earlier hit standing.
void RaycastNode(const Node& node, Vector2 p, bool parentReceives, const Graphic*& best) {
    if (!node.IsActiveInHierarchy()) return;
    bool receives = parentReceives;
    for (const auto& c : node.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->HasTrait(Component::TRAIT_GROUP)) {
            const auto* group = static_cast<const CanvasGroup*>(c.get());
            // A group can only narrow what it inherits unless it ignores its parents: with
            // receives false, a blocking group that ignores them turns it back to true.
            receives = (group->IgnoresParentGroups() ? true : receives) && group->BlocksRaycasts();
        } else if (c->HasTrait(Component::TRAIT_MASK) && !node.GetWorldBounds().Contains(p)) {
            return;  // clipped away, with everything below
        }
    }
    if (receives) {
        for (const auto& c : node.Components()) {
            if (!c->IsActiveAndEnabled() || !c->HasTrait(Component::TRAIT_GRAPHIC)) continue;
            const auto* g = static_cast<const Graphic*>(c.get());
            if (g->IsRaycastTarget() && g->HitTest(p)) best = g;  // later in draw order wins
        }
    }
    // The descent goes on even when receives is false, because a group further down may ignore its
    // parents and receive again.
    for (const auto& child : node.Children())
        RaycastNode(*child, p, receives, best);
}
}  // namespace

// The newest system becomes current, and its destructor hands the place back to the one it
// replaced.
EventSystem::EventSystem(World& world) : m_world(world), m_previous(s_current) {
    s_current = this;
}

EventSystem::~EventSystem() {
    if (s_current == this) s_current = m_previous;
}

const Graphic* EventSystem::Raycast(Vector2 position) const {
    const Graphic* best = nullptr;
    for (const auto& scene : m_world.Scenes()) {
        for (const auto& root : scene->Roots())
            RaycastNode(*root, position, true, best);
    }
    return best;
}

// m_pressButton is left alone, so a press whose nodes have gone still has to be released before
// another press is accepted.
void EventSystem::Forget(const Node* node) {
    if (m_hovered == node) m_hovered = nullptr;
    if (m_selected == node) m_selected = nullptr;
    if (m_press == node) m_press = nullptr;
    if (m_clickTarget == node) m_clickTarget = nullptr;
    if (m_drag == node) {
        m_drag = nullptr;
        m_dragging = false;
    }
    m_hoverChain.erase(std::remove(m_hoverChain.begin(), m_hoverChain.end(), node),
                       m_hoverChain.end());
}

// The delta is measured from the last filled position, which then moves on: from (10, 0) to (14,
// 0) gives (4, 0), and a second fill at the same point gives zero. Button, press position and
// scroll are not reset here and keep their values.
void EventSystem::FillEvent(Vector2 position, Node* target) {
    m_event.delta = position - m_lastPosition;
    m_event.position = position;
    m_event.target = target;
    m_event.pointerPress = m_press;
    m_event.pointerDrag = m_drag;
    m_event.dragging = m_dragging;
    m_event.used = false;
    m_lastPosition = position;
}

// Compares the old and new chains of target plus ancestors, so shared ancestors get neither call.
// Going from one child of a panel to its sibling exits the first and enters the second, while the
// panel hears nothing.
void EventSystem::UpdateHover(Node* target) {
    m_hovered = target;
    std::vector<Node*> chain;
    for (Node* n = target; n; n = n->GetParent())
        chain.push_back(n);
    // Exit what the pointer left, innermost first; enter what it reached, outermost first.
    for (Node* old : m_hoverChain) {
        if (std::find(chain.begin(), chain.end(), old) == chain.end()) {
            CallHandlers<IPointerExitHandler>(old, [&](auto& h) { h.OnPointerExit(m_event); });
        }
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (std::find(m_hoverChain.begin(), m_hoverChain.end(), *it) == m_hoverChain.end()) {
            CallHandlers<IPointerEnterHandler>(*it, [&](auto& h) { h.OnPointerEnter(m_event); });
        }
    }
    m_hoverChain = std::move(chain);
}

void EventSystem::Move(Vector2 position) {
    const Graphic* hit = Raycast(position);
    Node* target = hit ? hit->GetNode() : nullptr;
    FillEvent(position, target);
    if (target != m_hovered || (target && m_hoverChain.empty())) UpdateHover(target);
    // Without a held button only the hover changes. The Move made by Press stops here too, as the
    // button is not stored yet.
    if (m_pressButton < 0) return;
    // Starts a drag once per press, at 12 units or more from the press point: 11 keeps the click
    // possible, exactly 12 gives it up. The same move can then send OnDrag as well.
    if (!m_dragging && m_drag &&
        Vector2::Distance(position, m_event.pressPosition) >= DRAG_THRESHOLD) {
        m_dragging = true;
        m_clickEligible = false;
        m_event.dragging = true;
        CallHandlers<IBeginDragHandler>(m_drag, [&](auto& h) { h.OnBeginDrag(m_event); });
    }
    if (m_dragging && m_event.delta != Vector2{}) {
        CallHandlers<IDragHandler>(m_drag, [&](auto& h) { h.OnDrag(m_event); });
    }
}

void EventSystem::Press(Vector2 position, int button) {
    if (m_pressButton >= 0) return;  // one press at a time
    Move(position);
    Node* target = m_hovered;
    m_pressButton = button;
    m_event.button = button;
    m_event.pressPosition = position;
    m_clickTarget = FindHandler<IPointerClickHandler>(target);
    m_press = FindHandler<IPointerDownHandler>(target);
    // With no down handler above the target, the click handler's node holds the press and is the
    // one that gets the up event.
    if (!m_press) m_press = m_clickTarget;
    m_drag = FindHandler<IDragHandler>(target);
    m_dragging = false;
    m_clickEligible = true;
    // Filled again because Move filled the event before the new press and drag nodes were known.
    FillEvent(position, target);
    CallHandlers<IPointerDownHandler>(m_press, [&](auto& h) { h.OnPointerDown(m_event); });
}

void EventSystem::Release(Vector2 position, int button) {
    if (button != m_pressButton) return;
    Move(position);
    m_event.button = button;
    Node* press = m_press;
    Node* clickTarget = m_clickTarget;
    Node* drag = m_drag;
    const bool dragging = m_dragging;
    const bool clickEligible = m_clickEligible;
    // Cleared only after Move, which needs the held button to send the last drag step at the
    // release point.
    m_pressButton = -1;
    CallHandlers<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(m_event); });
    // The click target is looked up again from the node now under the pointer, so pressing one
    // child of a button and releasing over another still clicks. A started drag has already
    // cleared the eligibility.
    if (clickEligible && clickTarget &&
        FindHandler<IPointerClickHandler>(m_hovered) == clickTarget) {
        CallHandlers<IPointerClickHandler>(clickTarget,
                                           [&](auto& h) { h.OnPointerClick(m_event); });
    }
    if (dragging) {
        m_event.dragging = false;
        CallHandlers<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(m_event); });
    }
    m_press = m_clickTarget = m_drag = nullptr;
    m_dragging = false;
    m_clickEligible = false;
}

void EventSystem::Leave() {
    // Ends a held press at the last known position, since a leave brings no usable point, before
    // the hover is emptied.
    if (m_pressButton >= 0) Release(m_lastPosition, m_pressButton);
    FillEvent(m_lastPosition, nullptr);
    UpdateHover(nullptr);
}

void EventSystem::Process(const InputFrame& frame) {
    using Type = PointerSample::Type;
    bool moved = false;
    for (const PointerSample& s : frame.pointer) {
        switch (s.type) {
            case Type::MOVE:
                Move(s.position);
                break;
            case Type::DOWN:
                // Done before Press, so a selection made by a down handler is not wiped.
                SetSelected(nullptr);
                Press(s.position, s.button);
                break;
            case Type::UP:
                Release(s.position, s.button);
                break;
            case Type::LEAVE:
                Leave();
                break;
        }
        moved = true;
    }
    // Things move under a resting pointer too.
    if (!moved && Input::PointerPresent()) {
        const Graphic* hit = Raycast(m_lastPosition);
        Node* target = hit ? hit->GetNode() : nullptr;
        if (target != m_hovered) {
            FillEvent(m_lastPosition, target);
            UpdateHover(target);
        }
    }
    if (frame.scrollDelta != 0.0f && m_hovered) {
        FillEvent(m_lastPosition, m_hovered);
        m_event.scrollDelta = frame.scrollDelta;
        CallHandlers<IScrollHandler>(FindHandler<IScrollHandler>(m_hovered),
                                     [&](auto& h) { h.OnScroll(m_event); });
        // FillEvent does not reset the scroll amount, so without this line later events would
        // carry it.
        m_event.scrollDelta = 0.0f;
    }
    ProcessKeys(frame);
}

}  // namespace engine
