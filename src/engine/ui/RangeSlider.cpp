/*
 * Keeps an ordered pair of values and moves one of them with the pointer. Changes go through Set,
 * which cleans and orders the values, places the handles and fill, then raises the event. A press
 * picks the handle in m_dragged, and Track moves it until release or disabling clears the choice.
 */
#include "engine/ui/RangeSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Node.h"

namespace engine {

void RangeSlider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void RangeSlider::OnDisable() {
    Selectable::OnDisable();
    m_dragged = 0;
}

void RangeSlider::Set(float low, float high, bool notify) {
    low = Clean(low);
    high = Clean(high);
    if (high < low) std::swap(low, high);
    const bool changed = low != m_low || high != m_high;
    m_low = low;
    m_high = high;
    // Runs for unchanged values too, since new limits move the handles: 0.5 is halfway in 0 to 1
    // but a quarter in 0 to 2.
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

void RangeSlider::SetDirection(Direction d) {
    m_track.direction = d;
    UpdateVisuals();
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
    m_track.Place(m_lowHandle.Get(), lo, lo);
    m_track.Place(m_highHandle.Get(), hi, hi);
    m_track.Place(m_fill.Get(), lo, hi);
}

float RangeSlider::ValueAt(Vector2 world) const {
    return math::LerpUnclamped(m_min, m_max, math::Clamp01(m_track.At(*GetNode(), world)));
}

void RangeSlider::Track(Vector2 world) {
    const float v = Clean(ValueAt(world));
    // Stops at the other handle; otherwise Set would swap crossed values and the wrong one would
    // move.
    if (m_dragged == 1) Set(std::min(v, m_high), m_high, true);
    if (m_dragged == 2) Set(m_low, std::max(v, m_low), true);
}

void RangeSlider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != 0 || !IsInteractable()) return;
    const float v = ValueAt(e.position);
    const float toLow = std::fabs(v - m_low);
    const float toHigh = std::fabs(v - m_high);
    // A tie that the side of the press leaves open takes the high handle, unless it is at the
    // maximum and only the low one can still move.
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
    // Follows the pointer without waiting for drag events; a repeated position raises nothing, as
    // Set compares first.
    if (m_dragged && IsInteractable() && Input::GetPointerButton(0))
        Track(Input::PointerPosition());
}

}  // namespace engine
