#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace tessel {

// Keeps its element's content clear of the banner advertisement: while a banner shows, the
// element's bottom edge is raised by m_offset.
class BannerAdSpacer : public engine::Component {
public:
    // Per-object setting, layout units.
    float m_offset = 130.0f;

    bool visible() const { return m_visible; }
    void visible(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Node> m_rectTransform;
    bool m_visible = false;
    engine::Event<>::Token m_token = 0;
};

}  // namespace tessel
