#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"

namespace tessel {

// Fills the label on its own node with the current language's text for a string identifier and
// follows every language change while active. The identifier is the per-object setting
// "stringID", or else the label's own template text, so a template may simply hold the
// identifier as its text. An identifier the table lacks leaves the label as it is.
class MenuLocalization : public engine::Component {
public:
    void Refresh();

    const std::string& stringID() const { return m_stringID; }
    void SetStringID(std::string id) { m_stringID = std::move(id); }
    bool refreshOnUpdate() const { return m_refreshOnUpdate; }
    void SetRefreshOnUpdate(bool value) { m_refreshOnUpdate = value; }
    engine::Label* label() const { return m_label.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    // Called once the label is bound (the rich-text twin turns rich text on).
    virtual void PrepareLabel(engine::Label&) {}

private:
    std::string m_stringID;
    bool m_refreshOnUpdate = false;
    engine::Ref<engine::Label> m_label;
    engine::Event<const std::string&>::Token m_subscription = 0;
};

// The twin for rich-text labels: the same behaviour, with the label reading colour, size,
// picture and link tags.
class MenuLocalizationRichText : public MenuLocalization {
protected:
    void PrepareLabel(engine::Label& label) override;
};

}  // namespace tessel
