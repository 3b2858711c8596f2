/*
 * Sets a starting angle on enable and adds to it every frame.
 */
#include "ui/widgets/Spinner.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Time.h"

namespace tessel {

namespace {
// Subtracts the parent's world rotation, so the node ends at `degrees` on screen: 90 under a
// parent turned by 30 gives a local 60.
void SetWorldRotation(engine::Node* node, float degrees) {
    const engine::Node* parent = node->GetParent();
    node->SetLocalRotation(degrees - (parent ? parent->GetWorldRotation() : 0.0f));
}
}  // namespace

void Spinner::OnEnable() {
    if (m_globalSync) {
        // The angle follows from the clock alone: at 90 degrees per second, 5 seconds give 450,
        // shown as 90.
        const double angle = std::fmod(engine::Time::UnscaledTimeSinceStart() * m_speed.z, 360.0);
        SetWorldRotation(GetNode(), static_cast<float>(angle));
    } else {
        SetWorldRotation(GetNode(), m_initialRotation.z);
    }
}

void Spinner::Update() {
    const float dt =
        m_ignoreTimescale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    engine::Node* node = GetNode();
    // Wrapped so that the angle stays small and keeps its float precision.
    node->SetLocalRotation(std::fmod(node->GetLocalRotation() + m_speed.z * dt, 360.0f));
}

}  // namespace tessel
