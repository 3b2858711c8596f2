/*
 * Keeps a label's text in step with the current language. Start binds the label and settles the
 * identifier, and from then on Refresh copies the text over whenever the object is enabled, the
 * language changes or, if asked for, on each update.
 */
#include "localisation/MenuLocalization.h"

#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "localisation/StringManager.h"

namespace tessel {

void MenuLocalization::Start() {
    if (engine::Label* label = GetNode()->GetComponent<engine::Label>()) {
        m_label = label;
        PrepareLabel(*label);
        // Must come before the Refresh below, which overwrites the label's text.
        if (m_stringID.empty()) m_stringID = label->GetText();
    }
    Refresh();
}

void MenuLocalization::OnEnable() {
    // On a new object this runs before Start, while no label is bound, and does nothing.
    Refresh();
    // A token of 0 means not subscribed; the test prevents a second subscription.
    if (m_subscription == 0)
        m_subscription = StringManager::OnLanguageChanged.Subscribe(
            *this, [this](const std::string&) { Refresh(); });
}

void MenuLocalization::OnDisable() {
    StringManager::OnLanguageChanged.Unsubscribe(&m_subscription);
}

void MenuLocalization::Update() {
    if (m_refreshOnUpdate) Refresh();
}

void MenuLocalization::Refresh() {
    engine::Label* label = m_label.Get();
    if (!label || m_stringID.empty() || !StringManager::instance) return;
    if (auto text = StringManager::instance->GetString(m_stringID))
        label->SetText(std::move(*text));
}

void MenuLocalizationRichText::PrepareLabel(engine::Label& label) {
    label.SetRichText(true);
}

}  // namespace tessel
