#include "engine/ui/RangeSlider.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Node.h"

namespace engine {

void RangeSlider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

float RangeSlider::Clean(float v) const {
    v = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
    return m_wholeNumbers ? std::round(v) : v;
}

void RangeSlider::Set(float low, float high, bool notify) {
    low = Clean(low);
    high = Clean(high);
    if (high < low) std::swap(low, high);
    const bool changed = low != m_low || high != m_high;
    m_low = low;
    m_high = high;
    UpdateVisuals();
    if (changed && notify) OnValueChanged.Raise(m_low, m_high);
}

void RangeSlider::SetLimits(float min, float max) {
    m_min = min;
    m_max = max;
    Set(m_low, m_high, true);
}

void RangeSlider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Set(m_low, m_high, true);
}

void RangeSlider::SetParts(Node* lowHandle, Node* highHandle, Node* fill) {
    m_lowHandle = lowHandle;
    m_highHandle = highHandle;
    m_fill = fill;
    UpdateVisuals();
}

void RangeSlider::UpdateVisuals() {
    const float lo = math::InverseLerp(m_min, m_max, m_low);
    const float hi = math::InverseLerp(m_min, m_max, m_high);
    const auto place = [](Node* n, float a, float b) {
        if (!n) return;
        n->SetAnchors({a, n->GetAnchorMin().y}, {b, n->GetAnchorMax().y});
    };
    place(m_lowHandle, lo, lo);
    place(m_highHandle, hi, hi);
    place(m_fill, lo, hi);
}

float RangeSlider::ValueAt(Vector2 world) const {
    const Rect r = GetNode()->GetRect();
    const Vector2 p = GetNode()->InverseTransformPoint(world);
    const float t = r.width > 0 ? math::Clamp01((p.x - r.x) / r.width) : 0.0f;
    return math::LerpUnclamped(m_min, m_max, t);
}

void RangeSlider::Track(Vector2 world) {
    const float v = Clean(ValueAt(world));
    if (m_dragged == 1) Set(std::min(v, m_high), m_high, true);
    if (m_dragged == 2) Set(m_low, std::max(v, m_low), true);
}

void RangeSlider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != 0 || !IsInteractable()) return;
    const float v = ValueAt(e.position);
    const float toLow = std::fabs(v - m_low);
    const float toHigh = std::fabs(v - m_high);
    if (toLow < toHigh) {
        m_dragged = 1;
    } else if (toHigh < toLow) {
        m_dragged = 2;
    } else {
        // Handles on top of each other: the side of the press decides.
        m_dragged = v < m_low ? 1 : v > m_high ? 2 : (m_high >= m_max ? 1 : 2);
    }
    Track(e.position);
}

void RangeSlider::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if (m_dragged && IsInteractable()) Track(e.position);
    m_dragged = 0;
}

void RangeSlider::OnDrag(PointerEventData& e) {
    if (m_dragged && IsInteractable()) Track(e.position);
}

void RangeSlider::Update() {
    Selectable::Update();
    if (m_dragged && IsInteractable() && Input::GetPointerButton(0))
        Track(Input::PointerPosition());
}

}  // namespace engine
