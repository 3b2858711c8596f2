/*
 * Times a press: pointer down records the start, Update compares the elapsed time with the
 * threshold, and pointer up or exit ends the wait.
 */
#include "ui/widgets/LongPressDetector.h"

#include "engine/Time.h"

namespace tessel {

void LongPressDetector::OnPointerDown(engine::PointerEventData&) {
    m_timePressStarted = engine::Time::UnscaledTimeSinceStart();
    m_isPointerDown = true;
    m_longPressTriggered = false;
}

void LongPressDetector::OnPointerUp(engine::PointerEventData&) {
    m_isPointerDown = false;
}

void LongPressDetector::OnPointerExit(engine::PointerEventData&) {
    m_isPointerDown = false;
}

void LongPressDetector::Update() {
    if (!m_isPointerDown || m_longPressTriggered) return;
    if (engine::Time::UnscaledTimeSinceStart() - m_timePressStarted > detectionThreshold) {
        // Stops further raises during the same hold; the next pointer down clears it.
        m_longPressTriggered = true;
        onLongPress.Raise();
    }
}

}  // namespace tessel
