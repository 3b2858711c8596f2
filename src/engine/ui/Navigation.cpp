// Keyboard focus of the event system: which control the keys act on and how Tab and the arrow
// keys move it. It lives with the toolkit, whose controls it moves between; the event system's
// core knows nothing of them.

#include <algorithm>
#include <cmath>

#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/HandlerCalls.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

Vector2 Centre(const Node& node) {
    Vector2 c[4];
    node.GetWorldCorners(c);
    return (c[0] + c[2]) * 0.5f;
}

Selectable* ControlOf(Node* node) {
    if (!node) return nullptr;
    for (Selectable* s : node->GetComponents<Selectable>()) {
        if (s->IsActiveAndEnabled()) return s;
    }
    return nullptr;
}

// Rows of reading order are this many canvas units high.
constexpr float READING_ROW = 24.0f;

EventSystem::FocusMark& FocusMarkStore() {
    static EventSystem::FocusMark mark;
    return mark;
}

}  // namespace

void EventSystem::SetFocusMark(const FocusMark& mark) {
    FocusMarkStore() = mark;
}

const EventSystem::FocusMark& EventSystem::GetFocusMark() {
    return FocusMarkStore();
}

void EventSystem::SetSelected(Node* node) {
    if (node == m_selected) return;
    Node* old = m_selected;
    m_selected = node;
    CallHandlers<IDeselectHandler>(old, [](auto& h) { h.OnDeselect(); });
    if (m_selected == node) CallHandlers<ISelectHandler>(node, [](auto& h) { h.OnSelect(); });
}

bool EventSystem::IsReachable(const Selectable& control) const {
    if (!control.IsActiveAndEnabled() || !control.IsInteractable()) return false;
    const Node* node = control.GetNode();
    const Graphic* hit = Raycast(Centre(*node));
    return hit && hit->GetNode()->IsChildOf(node);
}

std::vector<Selectable*> EventSystem::FocusCandidates() const {
    std::vector<Selectable*> found;
    m_world.WalkAll(false, [&](const Node& node) {
        for (Selectable* s : node.GetComponents<Selectable>()) {
            if (s->IsNavigable() && IsReachable(*s)) {
                found.push_back(s);
                break;
            }
        }
        return true;
    });
    auto row = [](const Selectable* s) {
        return std::lround(-Centre(*s->GetNode()).y / READING_ROW);
    };
    std::stable_sort(found.begin(), found.end(), [&](const Selectable* a, const Selectable* b) {
        const long ra = row(a), rb = row(b);
        if (ra != rb) return ra < rb;
        return Centre(*a->GetNode()).x < Centre(*b->GetNode()).x;
    });
    return found;
}

// Controls under a popup are not reachable, so the open popup's default wins over the screen's.
Selectable* EventSystem::DefaultControl() const {
    for (Selectable* candidate : FocusCandidates()) {
        if (candidate->IsDefault()) return candidate;
    }
    return nullptr;
}

void EventSystem::StepFocus(int step) {
    const std::vector<Selectable*> candidates = FocusCandidates();
    if (candidates.empty()) return;
    const auto count = static_cast<long>(candidates.size());
    long index = -1;
    for (long i = 0; i < count; ++i) {
        if (candidates[static_cast<size_t>(i)]->GetNode() == m_selected) index = i;
    }
    long next = 0;
    if (index < 0) {
        next = step > 0 ? 0 : count - 1;
    } else {
        next = ((index + step) % count + count) % count;
    }
    SetSelected(candidates[static_cast<size_t>(next)]->GetNode());
}

// The nearest control whose centre lies within 60 degrees either side of the direction.
void EventSystem::MoveFocus(Vector2 direction) {
    Selectable* current = ControlOf(m_selected);
    if (!current || !IsReachable(*current)) {
        StepFocus(1);
        return;
    }
    const Vector2 from = Centre(*m_selected);
    Node* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* candidate : FocusCandidates()) {
        if (candidate == current) continue;
        const Vector2 offset = Centre(*candidate->GetNode()) - from;
        const float along = Vector2::Dot(offset, direction);
        const float length = offset.Length();
        if (along <= 0.0f || along < 0.5f * length) continue;
        // The nearest wins, with sideways distance counted once more, so a control straight
        // ahead beats one as near but off to the side.
        const float across = std::sqrt(std::max(0.0f, length * length - along * along));
        const float score = length + across;
        if (!best || score < bestScore) {
            best = candidate->GetNode();
            bestScore = score;
        }
    }
    if (best) SetSelected(best);
}

void EventSystem::ProcessKeys(const InputFrame& frame) {
    if (m_selected) {
        Selectable* control = ControlOf(m_selected);
        // A control a popup or the fader now covers loses the focus with its mark, so the keys
        // never act on something the player cannot see.
        if (!m_selected->IsActiveInHierarchy() || !control || !IsReachable(*control))
            SetSelected(nullptr);
    }
    const bool shift = Input::GetKey(Key::LEFT_SHIFT) || Input::GetKey(Key::RIGHT_SHIFT);
    // A field being typed in keeps the arrows, Return and Space; Tab leaves it.
    InputField* typing = InputField::Focused();
    for (Key key : frame.keysDown) {
        switch (key) {
            case Key::TAB:
                if (typing) {
                    typing->EndEdit();
                    typing = nullptr;
                }
                StepFocus(shift ? -1 : 1);
                break;
            case Key::LEFT:
            case Key::RIGHT:
            case Key::UP:
            case Key::DOWN:
                if (typing) break;
                MoveFocus(key == Key::LEFT    ? Vector2{-1, 0}
                          : key == Key::RIGHT ? Vector2{1, 0}
                          : key == Key::UP    ? Vector2{0, 1}
                                              : Vector2{0, -1});
                break;
            case Key::RETURN:
            case Key::SPACE:
                if (typing) break;
                if (Selectable* control = ControlOf(m_selected); control && IsReachable(*control)) {
                    control->Submit();
                } else if (key == Key::RETURN && !m_selected) {
                    if (Selectable* fallback = DefaultControl()) fallback->Submit();
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
