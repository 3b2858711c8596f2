#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"

namespace tessel {

// The two rings that mark the focused control everywhere else: a near-black one outside a white
// one, so whatever lies behind, one of them stands out.
inline constexpr engine::Color FOCUS_RING_OUTER{0.06f, 0.08f, 0.13f, 1.0f};
inline constexpr engine::Color FOCUS_RING_INNER{1.0f, 1.0f, 1.0f, 1.0f};

// Shows a highlight object (a ring, a glow) while its element has the keyboard focus, so a
// player without a mouse sees where Return will act.
class SelectionHighlight : public engine::Component,
                           public engine::ISelectHandler,
                           public engine::IDeselectHandler {
public:
    // Per-object setting.
    engine::Ref<engine::Node> m_highlight;

    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Show(bool visible);
};

}  // namespace tessel
