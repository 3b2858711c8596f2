#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SliderTrack.h"

namespace engine {

class Node;

// A value between two limits, set by pressing or dragging anywhere on the node's rectangle (the
// track). Pressing the handle keeps the grip where it was taken; pressing the track jumps there.
// The fill's anchors span from the start to the value, the handle's anchors sit at the value.
class Slider : public Selectable, public IDragHandler {
public:
    using Direction = SliderDirection;

    Event<float> OnValueChanged;

    float GetValue() const { return m_value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float GetMinValue() const { return m_min; }
    float GetMaxValue() const { return m_max; }
    // The value is clamped (and rounded) into the new limits, notifying if it moves.
    void SetLimits(float min, float max);
    bool GetWholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float GetNormalizedValue() const;
    void SetNormalizedValue(float t);
    Direction GetDirection() const { return m_track.direction; }
    void SetDirection(Direction d);

    Node* GetFill() const { return m_fill.Get(); }
    void SetFill(Node* fill);
    Node* GetHandle() const { return m_handle.Get(); }
    void SetHandle(Node* handle);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void Track(Vector2 world);

    float m_min = 0.0f;
    float m_max = 1.0f;
    float m_value = 0.0f;
    bool m_wholeNumbers = false;
    SliderTrack m_track;
    Ref<Node> m_fill;
    Ref<Node> m_handle;
    float m_grip = 0.0f;  // where the handle was taken, as a share of the track
    bool m_tracking = false;
};

}  // namespace engine
