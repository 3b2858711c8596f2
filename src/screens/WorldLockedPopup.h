#pragma once

#include "engine/Math.h"
#include "ui/framework/Popup.h"

namespace engine {
class Label;
}

namespace tessel {

// Tells how many stars a locked world still needs and offers to play on for them.
class WorldLockedPopup : public Popup {
public:
    static constexpr engine::Color32 STARS_VALUE_COLOR{250, 241, 54, 255};
    static constexpr int STARS_VALUE_SIZE = 160;
    static constexpr const char* STARS_VALUE_FORMAT =
        "<sprite name=\"Star\"><color=#{0}><size={1}%>{2}</size></color>";

    // Stars the player lacks for a world that needs `threshold`; never below 0.
    static int MissingStars(int threshold, int stars);
    // The star value as the body shows it.
    static std::string StarsValueText(int missing);

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override {}
    void OnUpdate() override;
    void OnButtonClicked(const std::string& name) override;

private:
    engine::Label* m_body = nullptr;
};

}  // namespace tessel
