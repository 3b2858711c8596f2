#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Toggle.h"

namespace tessel {

// Plays a click sound on every change of the toggle on its element, either way, while active.
class MenuToggleSoundPlayer : public engine::Component {
public:
    static constexpr const char* DEFAULT_SOUND_EVENT_ID = "button-click";

    // Per-object setting; empty plays DEFAULT_SOUND_EVENT_ID.
    std::string m_soundEventID;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Toggle> m_toggle;
    engine::Event<bool>::Token m_token = 0;
};

}  // namespace tessel
