#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SliderTrack.h"

namespace engine {

class Node;

// Two values, low <= high, between two limits, on a track across (or up) the node's rectangle.
// A press takes the nearer handle (on a tie, the one on the side the press came from) and drags
// it; a handle cannot pass the other. The fill spans between the handles.
class RangeSlider : public Selectable, public IDragHandler {
public:
    using Direction = SliderDirection;

    Event<float, float> OnValueChanged;  // low, high

    float GetLowValue() const { return m_low; }
    float GetHighValue() const { return m_high; }
    void SetValues(float low, float high) { Set(low, high, true); }
    void SetValuesWithoutNotify(float low, float high) { Set(low, high, false); }
    void SetLowValue(float low) { Set(low, m_high, true); }
    void SetHighValue(float high) { Set(m_low, high, true); }
    float GetMinValue() const { return m_min; }
    float GetMaxValue() const { return m_max; }
    void SetLimits(float min, float max);
    bool GetWholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    // Where the low end of the track is; left to right unless set.
    Direction GetDirection() const { return m_track.direction; }
    void SetDirection(Direction d);

    Node* GetLowHandle() const { return m_lowHandle.Get(); }
    Node* GetHighHandle() const { return m_highHandle.Get(); }
    Node* GetFill() const { return m_fill.Get(); }
    void SetParts(Node* lowHandle, Node* highHandle, Node* fill);

    // Which handle a press is moving: 0 none, 1 low, 2 high.
    int GetDraggedHandle() const { return m_dragged; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void Set(float low, float high, bool notify);
    float Clean(float v) const { return SliderTrack::Clean(v, m_min, m_max, m_wholeNumbers); }
    void UpdateVisuals();
    float ValueAt(Vector2 world) const;
    void Track(Vector2 world);

    float m_min = 0.0f;
    float m_max = 1.0f;
    float m_low = 0.0f;
    float m_high = 1.0f;
    bool m_wholeNumbers = false;
    SliderTrack m_track;
    Ref<Node> m_lowHandle;
    Ref<Node> m_highHandle;
    Ref<Node> m_fill;
    int m_dragged = 0;
};

}  // namespace engine
