/*
 * Shows a message box whose texts come from its template or, for one showing, from the caller.
 * OnInit binds the widgets and stores each label's template text as its string identifier, so
 * OnShow can bring the translation back before it puts passed texts over it. Keys and buttons end
 * in Close, which gets just one flag: canceled or not.
 */
#include "screens/GenericPopup.h"

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "localisation/MenuLocalization.h"
#include "util/Utils.h"

namespace tessel {

namespace {
// The template's identifier, held before any passed text can stand in the label.
void KeepStringID(engine::Label* label) {
    if (!label) return;
    if (auto* localization = label->GetNode()->GetComponent<MenuLocalization>()) {
        // An identifier that is already set is kept. This has to run before SetText changes the
        // label, or a caller's text would be stored as the identifier.
        if (localization->stringID().empty()) localization->SetStringID(label->GetText());
    }
}
// A showing without its own text shows the template's localised one again.
void RestoreTranslation(engine::Label* label) {
    if (!label) return;
    if (auto* localization = label->GetNode()->GetComponent<MenuLocalization>()) {
        localization->SetEnabled(true);
        localization->Refresh();
    }
}
// A text handed in by the caller replaces the template's localised one for this showing.
void SetText(engine::Label* label, const std::string& text) {
    // The label must not be null here; ShowLabel and ShowButton check it first.
    if (auto* localization = label->GetNode()->GetComponent<MenuLocalization>())
        localization->SetEnabled(false);
    label->SetText(text);
}
void ShowLabel(engine::Label* label, bool on, const std::string& text = {}) {
    if (!label) return;
    label->GetNode()->SetActive(on);
    if (on) SetText(label, text);
}
void ShowButton(engine::Button* button, engine::Label* label, const std::string& text) {
    if (!button) return;
    // An empty text hides the button, so leaving out "cancel" while passing other parameters gives
    // a box with one button.
    button->GetNode()->SetActive(!text.empty());
    if (label && !text.empty()) SetText(label, text);
}
}  // namespace

void GenericPopup::OnInit() {
    engine::Node* root = GetNode();
    Utils::BindComponent(m_title, "Title", root);
    Utils::BindComponent(m_titleNoBody, "TitleNoBody", root);
    Utils::BindComponent(m_body, "Body", root);
    Utils::BindComponent(m_confirmButton, "ButtonConifrm", root);
    Utils::BindComponent(m_cancelButton, "ButtonCancel", root);
    if (m_confirmButton)
        m_confirmButtonText =
            m_confirmButton->GetNode()->GetComponentInChildren<engine::Label>(true);
    if (m_cancelButton)
        m_cancelButtonText = m_cancelButton->GetNode()->GetComponentInChildren<engine::Label>(true);
    for (engine::Label* label : Labels())
        KeepStringID(label);
}

void GenericPopup::OnShow(const Param& param) {
    // Runs before the early return below, so a showing without parameters does not keep texts
    // passed to an earlier one.
    for (engine::Label* label : Labels())
        RestoreTranslation(label);
    if (!param || param->empty()) return;
    const auto title = GetParam<std::string>(param, "title");
    const auto body = GetParam<std::string>(param, "body");
    // A title without a body goes to a label of its own; the two layouts exclude each other, so
    // each branch also hides the other's labels.
    if (body.empty()) {
        ShowLabel(m_title, false);
        ShowLabel(m_body, false);
        ShowLabel(m_titleNoBody, true, title);
    } else {
        ShowLabel(m_title, true, title);
        ShowLabel(m_body, true, body);
        ShowLabel(m_titleNoBody, false);
    }
    ShowButton(m_confirmButton, m_confirmButtonText, GetParam<std::string>(param, "confirm"));
    ShowButton(m_cancelButton, m_cancelButtonText, GetParam<std::string>(param, "cancel"));
}

void GenericPopup::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::Key::ESCAPE)) {
        OnClick("ButtonClose");
    } else if (engine::Input::GetKeyDown(engine::Key::RETURN)) {
        OnClick("ButtonConfirm");
    }
}

void GenericPopup::OnButtonClicked(const std::string& name) {
    // Any name not listed here counts as a confirmation, so a new dismissing button has to be
    // added to this list.
    const bool canceled = name == "CloseButton" || name == "CancelButton" ||
                          name == "ButtonCancel" || name == "ButtonClose";
    Close(canceled);
}

}  // namespace tessel
