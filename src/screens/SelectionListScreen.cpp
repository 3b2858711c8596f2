/*
 * Turns escape and the back button into one step back, and keeps the list in place during the
 * fade-in for screens that ask for it.
 */
#include "screens/SelectionListScreen.h"

#include "engine/Input.h"
#include "screens/MenuSupport.h"
#include "ui/framework/ScreenManager.h"

namespace tessel {

void SelectionListScreen::WhileFadingIn() {
    if (HoldsPositionWhileFadingIn()) PositionScrollView();
}

void SelectionListScreen::WhileIdle() {
    if (IsInputEnabled() && engine::Input::GetKeyDown(engine::Key::ESCAPE)) {
        OnClick("ButtonBack");
    } else if (IsInputEnabled()) {
        MenuSupport::AwardNotificationHint();
    }
}

void SelectionListScreen::Finish(const std::string& next) {
    if (ScreenManager* screens = ScreenManager::instance) screens->Leave(next, FallbackScreen());
}

void SelectionListScreen::OnButtonClicked(const std::string& name) {
    // Back counts only while the screen is idle; the empty name makes it one step back.
    if (Idle() && name == "ButtonBack") LeaveFor("");
}

}  // namespace tessel
