#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Node;

// Two values, low <= high, between two limits, on a horizontal track. A press takes the nearer
// handle (on a tie, the one on the side the press came from) and drags it; a handle cannot pass
// the other. The fill spans between the handles.
class RangeSlider : public Selectable, public IDragHandler {
public:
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

    Node* GetLowHandle() const { return m_lowHandle; }
    Node* GetHighHandle() const { return m_highHandle; }
    Node* GetFill() const { return m_fill; }
    void SetParts(Node* lowHandle, Node* highHandle, Node* fill);

    // Which handle a press is moving: 0 none, 1 low, 2 high.
    int GetDraggedHandle() const { return m_dragged; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Set(float low, float high, bool notify);
    float Clean(float v) const;
    void UpdateVisuals();
    float ValueAt(Vector2 world) const;
    void Track(Vector2 world);

    float m_min = 0.0f;
    float m_max = 1.0f;
    float m_low = 0.0f;
    float m_high = 1.0f;
    bool m_wholeNumbers = false;
    Node* m_lowHandle = nullptr;
    Node* m_highHandle = nullptr;
    Node* m_fill = nullptr;
    int m_dragged = 0;
};

}  // namespace engine
