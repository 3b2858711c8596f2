/*
 * Gives menu screens their common life cycle: Init wires up the buttons, Show and Hide switch the
 * node, and clicks reach the subclass by button name. In each case the subclass hook runs before
 * the matching event is raised for outside listeners.
 */
#include "ui/framework/MenuScreen.h"

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "ui/framework/PopupManager.h"
#include "ui/framework/UiReports.h"
#include "ui/framework/ViewModes.h"

namespace tessel {

void MenuScreen::Init() {
    // Without this, a second Init would leave two listeners on each button.
    m_buttons.Clear();
    for (engine::Button* button : GetNode()->GetComponentsInChildren<engine::Button>(true)) {
        AddButtonListener(button, button->GetName());
    }
    OnInit();
    m_initialized = true;
}

void MenuScreen::Show(const Param& param) {
    // The hook runs before the node is activated, so a hidden screen can fill in its content
    // before it appears.
    OnShow(param);
    GetNode()->SetActive(true);
    RaiseOnScreenShown();
    UiReports::ReportEvent("screenShown", {{"name", GetNode()->GetName()}});
}

void MenuScreen::Hide() {
    OnHide();
    GetNode()->SetActive(false);
    RaiseOnScreenHidden();
}

void MenuScreen::OnClick(const std::string& name) {
    UiReports::ReportEvent("buttonClicked", {{"screen", GetNode()->GetName()}, {"button", name}});
    OnButtonClicked(name);
    RaiseOnScreenButtonClicked(name);
}

bool MenuScreen::IsInputEnabled() const {
    const PopupManager* popups = PopupManager::instance;
    // Without a popup manager, input counts as enabled.
    return !popups || !popups->showing();
}

void MenuScreen::AddButtonListener(engine::Button* button, const std::string& value) {
    // The listener holds a Ref and checks it on each click, rather than relying on a raw `this`.
    engine::Ref<MenuScreen> self(this);
    m_buttons.Add(button, [self, value] {
        if (MenuScreen* screen = self.Get()) screen->OnClick(value);
    });
}

MenuScreen::CreationMode MenuScreen::ParseCreationMode(std::string_view s) {
    return view_modes::ParseCreationWord(s);
}

MenuScreen::DestructionMode MenuScreen::ParseDestructionMode(std::string_view s) {
    return view_modes::ParseDestructionWord(s);
}

}  // namespace tessel
