#pragma once

#include "engine/Component.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"

namespace tessel {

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
