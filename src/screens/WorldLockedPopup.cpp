/*
 * Works out how many stars are missing for the world handed over in the parameters and puts the
 * number, coloured and enlarged, into the body text.
 */
#include "screens/WorldLockedPopup.h"

#include <algorithm>
#include <cstdio>

#include "engine/Input.h"
#include "engine/ui/Label.h"
#include "level/WorldProperties.h"
#include "progress/Profile.h"
#include "ui/widgets/MenuText.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace tessel {

// Needing 30 with 12 in hand gives 18; with 45 in hand it gives 0.
int WorldLockedPopup::MissingStars(int threshold, int stars) {
    return std::max(0, threshold - stars);
}

std::string WorldLockedPopup::StarsValueText(int missing) {
    // Room for eight hex digits and the closing zero: 250, 241, 54, 255 become FAF136FF.
    char colour[9];
    std::snprintf(colour, sizeof colour, "%02X%02X%02X%02X", STARS_VALUE_COLOR.r,
                  STARS_VALUE_COLOR.g, STARS_VALUE_COLOR.b, STARS_VALUE_COLOR.a);
    return Format(STARS_VALUE_FORMAT, std::string(colour), STARS_VALUE_SIZE, missing);
}

void WorldLockedPopup::OnInit() {
    Utils::BindComponent(m_body, "Body", GetNode());
}

void WorldLockedPopup::OnShow(const Param& param) {
    if (!param || !m_body) return;
    const auto it = param->find("world");
    if (it == param->end()) return;
    // The world may come as a value or as a pointer; a pointer cast to the wrong type gives null
    // rather than throwing, so both are tried.
    const WorldProperties* stored = std::any_cast<WorldProperties>(&it->second);
    if (const auto* pointer = std::any_cast<const WorldProperties*>(&it->second)) stored = *pointer;
    if (!stored) return;
    const int missing =
        MissingStars(stored->GetStarThreshold(), Profile::instance->player().stars());
    m_body->SetText(MenuText::Format("world-locked-popup-text", StarsValueText(missing)));
}

void WorldLockedPopup::OnUpdate() {
    if (engine::Input::GetKeyUp(engine::Key::ESCAPE)) OnClick("ButtonCancel");
}

void WorldLockedPopup::OnButtonClicked(const std::string& name) {
    // Only the get-stars button passes false; cancel and escape pass true.
    Close(name != "ButtonGetStars");
}

}  // namespace tessel
