#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"

namespace engine {
class Node;
}  // namespace engine

namespace tessel {

// One flag of the language selector; a click, or Return while it has the focus, hands the
// element to the selector, which also scrolls a focused flag into view.
class LanguageSelectorElement : public engine::Selectable,
                                public engine::IPointerClickHandler,
                                public engine::ISelectHandler {
public:
    using ClickCallback = std::function<void(LanguageSelectorElement&)>;

    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI/Elements/LanguageSelectorElement";
    static constexpr engine::Color COLOR_UNSELECTED{0.45f, 0.45f, 0.45f, 1.0f};
    static constexpr engine::Color COLOR_SELECTED{1.0f, 1.0f, 1.0f, 1.0f};

    // Null when the template cannot be made.
    static LanguageSelectorElement* Create(engine::Node* parent, const std::string& id,
                                           const std::string& atlas, ClickCallback clickCallback,
                                           ClickCallback focusCallback = {});

    const std::string& languageID() const { return m_languageID; }
    bool selected() const { return m_selected; }
    void selected(bool value);
    engine::Image* flag() const { return m_flag.Get(); }
    engine::Node* selectionIndicator() const { return m_selectionIndicator.Get(); }

    void OnPointerClick(engine::PointerEventData& e) override;
    bool Submit() override;
    void OnSelect() override;

private:
    std::string m_languageID;
    ClickCallback m_clickCallback;
    ClickCallback m_focusCallback;
    bool m_selected = false;
    engine::Ref<engine::Image> m_flag;
    engine::Ref<engine::Node> m_selectionIndicator;
};

// A scrolling row of flags, one per language in the string manager's order, marking the chosen
// one and reporting the player's choice.
class LanguageSelector : public engine::Component {
public:
    ~LanguageSelector() override;

    // Builds the row; meant to run once.
    void Init();
    // Selects and scrolls into view without raising onValueChanged.
    void Set(const std::string& languageID);

    const std::string& languageID() const { return m_selected; }
    // Selects without scrolling and raises onValueChanged (also when nothing matched).
    void languageID(const std::string& id);

    engine::Event<const std::string&> onValueChanged;

    std::string flagAtlas = "Atlases/Flags";

    const std::vector<engine::Ref<LanguageSelectorElement>>& elements() const { return m_elements; }
    engine::ScrollView* scrollRect() const { return m_scrollRect.Get(); }

    // Scrolls the row so the flag stands in the middle of the view (or as near as the row's
    // ends allow), which also brings its neighbours into view for the next Tab.
    void ScrollTo(const LanguageSelectorElement& element);

private:
    void OnElementClicked(LanguageSelectorElement& element);

    engine::Ref<engine::Node> m_elementContainer;
    engine::Ref<engine::ScrollView> m_scrollRect;
    std::vector<engine::Ref<LanguageSelectorElement>> m_elements;
    std::string m_selected;
};

}  // namespace tessel
