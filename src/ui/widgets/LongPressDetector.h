#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/PointerEvents.h"

namespace tessel {

// Raises onLongPress once per press, when the element has been held for longer than the
// threshold; letting go or sliding off the element first cancels it.
class LongPressDetector : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerExitHandler {
public:
    // Per-object setting, unscaled seconds.
    float detectionThreshold = 1.0f;
    engine::Event<> onLongPress;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

protected:
    void Update() override;

private:
    bool m_isPointerDown = false;
    bool m_longPressTriggered = false;
    double m_timePressStarted = 0.0;
};

}  // namespace tessel
