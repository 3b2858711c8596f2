#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Node.h"

namespace engine {

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

float Slider::Clean(float value) const {
    float v = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
    if (m_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = Clean(value);
    if (v == m_value) {
        UpdateVisuals();
        return;
    }
    m_value = v;
    UpdateVisuals();
    if (notify) OnValueChanged.Raise(m_value);
}

void Slider::SetLimits(float min, float max) {
    m_min = min;
    m_max = max;
    Set(m_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Set(m_value, true);
}

float Slider::GetNormalizedValue() const {
    return math::InverseLerp(m_min, m_max, m_value);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(math::LerpUnclamped(m_min, m_max, math::Clamp01(t)));
}

void Slider::SetDirection(Direction d) {
    m_direction = d;
    UpdateVisuals();
}

void Slider::SetFill(Node* fill) {
    m_fill = fill;
    UpdateVisuals();
}

void Slider::SetHandle(Node* handle) {
    m_handle = handle;
    UpdateVisuals();
}

bool Slider::Vertical() const {
    return m_direction == Direction::BOTTOM_TO_TOP || m_direction == Direction::TOP_TO_BOTTOM;
}

bool Slider::Reversed() const {
    return m_direction == Direction::RIGHT_TO_LEFT || m_direction == Direction::TOP_TO_BOTTOM;
}

void Slider::UpdateVisuals() {
    float t = GetNormalizedValue();
    const int axis = Vertical() ? 1 : 0;
    const auto set = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (m_fill) {
        const Vector2 lo = set(m_fill->GetAnchorMin(), Reversed() ? 1.0f - t : 0.0f);
        const Vector2 hi = set(m_fill->GetAnchorMax(), Reversed() ? 1.0f : t);
        m_fill->SetAnchors(lo, hi);
    }
    if (m_handle) {
        if (Reversed()) t = 1.0f - t;
        m_handle->SetAnchors(set(m_handle->GetAnchorMin(), t), set(m_handle->GetAnchorMax(), t));
    }
}

float Slider::AlongTrack(Vector2 world) const {
    const Rect r = GetNode()->GetRect();
    const Vector2 p = GetNode()->InverseTransformPoint(world);
    float t = Vertical() ? (r.height > 0 ? (p.y - r.y) / r.height : 0.0f)
                         : (r.width > 0 ? (p.x - r.x) / r.width : 0.0f);
    return Reversed() ? 1.0f - t : t;
}

void Slider::Track(Vector2 world) {
    SetNormalizedValue(AlongTrack(world) - m_grip);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != 0 || !IsInteractable()) return;
    m_grip = 0.0f;
    if (m_handle && m_handle->IsActiveInHierarchy() && m_handle->ContainsWorldPoint(e.position)) {
        m_grip = AlongTrack(e.position) - GetNormalizedValue();
    }
    m_tracking = true;
    Track(e.position);
}

void Slider::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if (m_tracking && IsInteractable()) Track(e.position);
    m_tracking = false;
}

void Slider::OnDrag(PointerEventData& e) {
    if (m_tracking && IsInteractable()) Track(e.position);
}

void Slider::Update() {
    Selectable::Update();
    // Follow the pointer from the press on, before a drag is recognised.
    if (m_tracking && IsInteractable() && Input::GetPointerButton(0)) {
        Track(Input::PointerPosition());
    }
}

}  // namespace engine
