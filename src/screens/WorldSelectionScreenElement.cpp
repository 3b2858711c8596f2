/*
 * Shows one world as a list element with three looks, locked, active and complete, of which
 * Refresh switches on the one that fits the world's status in the profile. Create builds the
 * element from the template, stores world and callback, binds the parts and fills them, in that
 * order, since Refresh writes into the labels Bind has found. A click on any of its buttons goes
 * to the one callback, which is given the element itself.
 */
#include "screens/WorldSelectionScreenElement.h"

#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "screens/MenuSupport.h"
#include "ui/widgets/MenuText.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace tessel {

WorldSelectionScreenElement* WorldSelectionScreenElement::Create(
    engine::Node* parent, const std::optional<WorldProperties>& world,
    ClickCallback clickCallback) {
    engine::Node* node = engine::Templates::Instantiate(TEMPLATE_PATH, parent);
    // Without a template there is no element, so the caller has to expect null.
    if (!node) return nullptr;
    node->SetLocalScale(1.0f);
    node->SetLocalPosition({0.0f, 0.0f});
    auto* element = node->AddComponent<WorldSelectionScreenElement>();
    element->m_world = world;
    element->m_clickCallback = std::move(clickCallback);
    element->Bind();
    element->Refresh();
    return element;
}

void WorldSelectionScreenElement::Bind() {
    engine::Node* root = GetNode();
    const auto bindLook = [root](engine::Node*& container, const char* name, engine::Label** label,
                                 engine::Label** description, engine::Label** counter) {
        Utils::BindObject(container, name, root);
        if (!container) return;
        // The three looks use the same child names, so each search starts at its own container,
        // not at the root.
        Utils::BindComponent(*label, "Name", container);
        Utils::BindComponent(*description, "Description", container);
        // The complete look passes null here, as it has no counter.
        if (counter) Utils::BindComponent(*counter, "StarCounter", container);
    };
    bindLook(m_containerActive, "ActiveButton", &m_nameActive, &m_descriptionActive,
             &m_starCounterActive);
    bindLook(m_containerLocked, "LockedButton", &m_nameLocked, &m_descriptionLocked,
             &m_starCounterLocked);
    bindLook(m_containerComplete, "CompleteButton", &m_nameComplete, &m_descriptionComplete,
             nullptr);
    engine::Ref<WorldSelectionScreenElement> self(this);
    for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true)) {
        // The handler checks that the element still exists and otherwise does nothing.
        m_buttons.Add(button, [self] {
            if (auto* element = self.Get()) element->OnClick();
        });
    }
}

Mode WorldSelectionScreenElement::mode() const {
    // Without a mode of its own the element follows the current one, asked for at each call, so a
    // change of mode shows at the next Refresh.
    return m_mode.value_or(LevelManager::CurrentMode());
}

void WorldSelectionScreenElement::Refresh() {
    // Without a world the element keeps its last look; the list hides such elements.
    if (!m_world) return;
    const auto& record = Profile::instance->progress().GetWorld(mode(), m_world->GetId());
    const std::string name = MenuSupport::WorldName(*m_world);
    const std::string description = MenuText::Get(m_world->GetDescription());
    const auto show = [](engine::Node* container, bool on) {
        if (container) container->SetActive(on);
    };
    const auto set = [](engine::Label* label, const std::string& text) {
        if (label) label->SetText(text);
    };
    show(m_containerLocked, record.status == ProfileProgress::Status::LOCKED);
    show(m_containerActive, record.status == ProfileProgress::Status::UNLOCKED);
    show(m_containerComplete, record.status == ProfileProgress::Status::COMPLETED);
    switch (record.status) {
        case ProfileProgress::Status::LOCKED:
            set(m_nameLocked, name);
            set(m_descriptionLocked, description);
            set(m_starCounterLocked,
                Format(LOCKED_STAR_THRESHOLD_FORMAT, m_world->GetStarThreshold()));
            break;
        // With record.level at 7 in a world of 20 levels the counter reads 7/20.
        case ProfileProgress::Status::UNLOCKED:
            set(m_nameActive, name);
            set(m_descriptionActive, description);
            set(m_starCounterActive,
                Format("{0}/{1}", record.level, static_cast<int>(m_world->GetLevels().size())));
            break;
        case ProfileProgress::Status::COMPLETED:
            set(m_nameComplete, name);
            set(m_descriptionComplete, description);
            break;
    }
}

void WorldSelectionScreenElement::OnClick() {
    if (m_clickCallback) m_clickCallback(this);
}

}  // namespace tessel
