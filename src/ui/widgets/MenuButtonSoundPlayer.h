#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace tessel {

// Plays a click sound whenever the button on its element is clicked, while it is active.
class MenuButtonSoundPlayer : public engine::Component {
public:
    static constexpr const char* DEFAULT_SOUND_ID = "buttonClick";

    // Per-object setting; empty plays DEFAULT_SOUND_ID.
    std::string m_soundEventID;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Button> m_button;
    engine::Event<>::Token m_token = 0;
};

}  // namespace tessel
