/*
 * Turns the string manager's languages into a row of flags and marks the chosen one. Init builds
 * the flags and gives each two callbacks: a click or Submit leads through OnElementClicked to the
 * languageID setter, which marks the flag and raises onValueChanged, while gaining focus leads to
 * ScrollTo. Set is the way to mark a flag from outside: it scrolls to it and raises nothing. Init
 * has to run first, since the marking methods walk the elements it collected.
 */
#include "localisation/LanguageSelector.h"

#include <algorithm>

#include "audio/SoundEffectManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollView.h"
#include "localisation/StringManager.h"
#include "util/Utils.h"

namespace tessel {

// --- element ---

LanguageSelectorElement* LanguageSelectorElement::Create(engine::Node* parent,
                                                         const std::string& id,
                                                         const std::string& atlas,
                                                         ClickCallback clickCallback,
                                                         ClickCallback focusCallback) {
    engine::Node* node = engine::Templates::Instantiate(TEMPLATE_PATH, parent);
    if (!node) {
        engine::Log::Error(std::string("The language flag template '") + TEMPLATE_PATH +
                           "' could not be made");
        return nullptr;
    }
    node->SetLocalScale(1.0f);
    node->SetLocalPosition({0, 0});
    auto* element = node->AddComponent<LanguageSelectorElement>();
    element->m_languageID = id;
    element->m_clickCallback = std::move(clickCallback);
    element->m_focusCallback = std::move(focusCallback);
    // The flag shows its choice by its own colour: no press tint on the frame.
    element->SetTargetGraphic(nullptr);
    if (engine::Node* flag = Utils::FindNode(node, "Flag"))
        element->m_flag = flag->GetComponent<engine::Image>();
    element->m_selectionIndicator = Utils::FindNode(node, "SelectionIndicator");
    const StringManager::Language* language =
        StringManager::instance ? StringManager::instance->GetLanguage(id) : nullptr;
    // Without a string manager, or for an identifier it does not list, the flag keeps the
    // template's own picture.
    if (element->m_flag && language)
        element->m_flag->SetPicture(atlas + "/" + language->flagSprite);
    // Has to follow the lookups above: the setter skips a missing flag or indicator, so an earlier
    // call would leave the template's look in place.
    element->selected(false);
    return element;
}

void LanguageSelectorElement::selected(bool value) {
    m_selected = value;
    if (m_selectionIndicator) m_selectionIndicator->SetActive(value);
    if (m_flag) m_flag->SetColor(value ? COLOR_SELECTED : COLOR_UNSELECTED);
}

void LanguageSelectorElement::OnPointerClick(engine::PointerEventData&) {
    if (m_clickCallback) m_clickCallback(*this);
}

bool LanguageSelectorElement::Submit() {
    if (!m_clickCallback) return false;
    m_clickCallback(*this);
    return true;
}

void LanguageSelectorElement::OnSelect() {
    if (m_focusCallback) m_focusCallback(*this);
}

// --- selector ---

LanguageSelector::~LanguageSelector() = default;

void LanguageSelector::Init() {
    m_elementContainer = Utils::FindNode(GetNode(), "ElementContainer");
    if (engine::Node* scroll = Utils::FindNode(GetNode(), "ScrollView"))
        m_scrollRect = scroll->GetComponent<engine::ScrollView>();
    // Leaves the row empty, and the marking methods then loop over nothing. A missing scroll view
    // is no reason to stop: it only turns scrolling off.
    if (!m_elementContainer || !StringManager::instance) return;
    for (const std::string& id : StringManager::instance->languageIDs()) {
        LanguageSelectorElement* element = LanguageSelectorElement::Create(
            m_elementContainer.Get(), id, flagAtlas,
            [this](LanguageSelectorElement& clicked) { OnElementClicked(clicked); },
            [this](LanguageSelectorElement& focused) { ScrollTo(focused); });
        // A flag that could not be made leaves no gap, so positions in m_elements count the flags
        // made, not the languages listed.
        if (element) m_elements.emplace_back(element);
    }
}

// An identifier without a flag unmarks the whole row but leaves m_selected at its former value.
void LanguageSelector::Set(const std::string& id) {
    const int count = static_cast<int>(m_elements.size());
    for (int i = 0; i < count; ++i) {
        LanguageSelectorElement* element = m_elements[static_cast<size_t>(i)].Get();
        if (!element) continue;
        if (element->languageID() != id) {
            element->selected(false);
            continue;
        }
        element->selected(true);
        m_selected = id;
        if (!m_scrollRect) continue;
        // Laid out first: on the first showing the row has never been, and a position set on
        // a row of no width is lost.
        engine::LayoutRebuilder::ForceRebuild(m_elementContainer.Get());
        float position;
        // The first two flags pin the row to its start and the last two to its end; with three
        // flags the middle one counts as a start flag, as this test comes first. Others go by
        // their left edge: with six flags 100 wide and 20 apart, flag 2 gives (120 * 2 - 20) /
        // (120 * 5 - 20) = 220 / 580, about 0.38.
        if (i <= 1) {
            position = 0.0f;
        } else if (count == i + 1 || count == i + 2) {
            position = 1.0f;
        } else {
            const float w = element->GetNode()->GetSize().x;
            float s = 0.0f;
            if (auto* row = m_elementContainer->GetComponent<engine::HorizontalLayoutGroup>())
                s = row->GetSpacing();
            const float whole = (w + s) * static_cast<float>(count - 1) - s;
            position = whole > 0.0f
                           ? std::clamp(((w + s) * static_cast<float>(i) - s) / whole, 0.0f, 1.0f)
                           : 0.0f;
        }
        m_scrollRect->SetHorizontalNormalizedPosition(position);
    }
}

void LanguageSelector::ScrollTo(const LanguageSelectorElement& element) {
    if (!m_scrollRect || !m_elementContainer) return;
    const engine::Node* view = m_scrollRect->GetViewport();
    if (!view) return;
    const engine::Rect row = m_elementContainer->GetWorldBounds();
    const engine::Rect shown = view->GetWorldBounds();
    const engine::Rect flag = element.GetNode()->GetWorldBounds();
    // The distance the row can travel; at zero or less the whole row fits, and the division below
    // would have no meaning.
    const float spare = row.width - shown.width;
    if (spare <= 0.0f) return;
    // Subtracting the row's own edge makes the centre independent of the present scroll. With a
    // row of 1000, a view of 400 and a centre at 500, the position is (500 - 200) / 600 = 0.5; a
    // centre at 150 comes out negative and is clamped to 0.
    const float centre = flag.x + flag.width * 0.5f - row.x;
    m_scrollRect->SetHorizontalNormalizedPosition(
        std::clamp((centre - shown.width * 0.5f) / spare, 0.0f, 1.0f));
}

void LanguageSelector::languageID(const std::string& id) {
    for (const auto& ref : m_elements) {
        LanguageSelectorElement* element = ref.Get();
        if (!element) continue;
        const bool match = element->languageID() == id;
        element->selected(match);
        if (match) m_selected = id;
    }
    // Raised after the loop, so listeners find the flags already marked. When nothing matched, it
    // carries the earlier choice.
    onValueChanged.Raise(m_selected);
}

void LanguageSelector::OnElementClicked(LanguageSelectorElement& element) {
    // Choosing the marked flag again plays no sound and raises no event.
    if (element.languageID() == m_selected) return;
    if (SoundEffectManager::instance) SoundEffectManager::instance->Play("buttonClick");
    languageID(element.languageID());
}

}  // namespace tessel
