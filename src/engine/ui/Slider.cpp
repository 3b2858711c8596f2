/*
 * Maps pointer positions to a value between two limits and shows it by moving anchors. Presses,
 * drags and the per-frame Update lead to Track, which goes through SetNormalizedValue to Set,
 * where the value is cleaned, stored, drawn and then announced. Tracking starts with a press of
 * button 0 on an interactable control and ends on release or disable.
 */
#include "engine/ui/Slider.h"

#include "engine/Input.h"
#include "engine/Node.h"

namespace engine {

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::OnDisable() {
    Selectable::OnDisable();
    m_tracking = false;  // a press held across a disable must not steer it afterwards
}

void Slider::Set(float value, bool notify) {
    const float v = SliderTrack::Clean(value, m_min, m_max, m_wholeNumbers);
    const bool changed = v != m_value;
    m_value = v;
    // Redrawn even when the value stays, as new limits move its place on the track: 5 is halfway
    // along 0 to 10 but a quarter along 0 to 20.
    UpdateVisuals();
    if (changed && notify) OnValueChanged.Raise(m_value);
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
    m_track.direction = d;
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

void Slider::UpdateVisuals() {
    const float t = GetNormalizedValue();
    m_track.Place(m_fill.Get(), 0.0f, t);
    m_track.Place(m_handle.Get(), t, t);
}

void Slider::Track(Vector2 world) {
    SetNormalizedValue(m_track.At(*GetNode(), world) - m_grip);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != 0 || !IsInteractable()) return;
    m_grip = 0.0f;
    Node* handle = m_handle.Get();
    if (handle && handle->IsActiveInHierarchy() && handle->ContainsWorldPoint(e.position)) {
        // The distance from the value to the press is kept and taken off again in Track: pressed
        // at 0.53 with the value at 0.5, the grip is 0.03 and the handle does not jump.
        m_grip = m_track.At(*GetNode(), e.position) - GetNormalizedValue();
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
