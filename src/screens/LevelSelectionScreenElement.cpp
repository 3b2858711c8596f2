/*
 * Builds, draws and answers for one button of the level grid. Create instantiates the template,
 * stores the index, tutorial flag and callback, then runs Bind and Refresh; afterwards the owner
 * re-targets the element with Set followed by Refresh. The lock state is not kept here: StatusOf
 * asks the profile whenever the element is drawn or clicked, so both follow the current progress.
 */
#include "screens/LevelSelectionScreenElement.h"

#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "screens/MenuSupport.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace tessel {

namespace {
// Without a manager or a chosen world a level counts as locked, which also makes OnClick ignore
// it.
ProfileProgress::Status StatusOf(int32_t index) {
    const LevelManager* levels = LevelManager::instance;
    if (!levels || !levels->world()) return ProfileProgress::Status::LOCKED;
    return Profile::instance->progress().GetLevelStatus(levels->GetMode(), levels->world()->GetId(),
                                                        index);
}
}  // namespace

LevelSelectionScreenElement* LevelSelectionScreenElement::Create(engine::Node* parent,
                                                                 int32_t levelIndex, bool tutorial,
                                                                 ClickCallback clickCallback) {
    engine::Node* node = engine::Templates::Instantiate(TEMPLATE_PATH, parent);
    // Callers must be ready for null, as the screen's pool is.
    if (!node) return nullptr;
    node->SetLocalScale(1.0f);
    node->SetLocalPosition({0.0f, 0.0f});
    auto* element = node->AddComponent<LevelSelectionScreenElement>();
    // Refresh reads these fields and the nodes found by Bind, so the order is store, bind, draw.
    element->m_levelIndex = levelIndex;
    element->m_tutorial = tutorial;
    element->m_clickCallback = std::move(clickCallback);
    element->Bind();
    element->Refresh();
    return element;
}

void LevelSelectionScreenElement::Bind() {
    engine::Node* root = GetNode();
    Utils::BindObject(m_lockedContainer, "LockedContainer", root);
    Utils::BindObject(m_unlockedContainer, "UnlockedContainer", root);
    Utils::BindObject(m_completedContainer, "CompletedContainer", root);
    Utils::BindObject(m_tutorialIndicator, "TutorialIndicator", root);
    Utils::BindComponent(m_lockedText, "LockedText", root);
    Utils::BindComponent(m_unlockedText, "UnlockedText", root);
    Utils::BindComponent(m_completedText, "CompletedText", root);
    engine::Ref<LevelSelectionScreenElement> self(this);
    // Each button found leads to the same OnClick, so it does not matter which state's container
    // was pressed.
    for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true)) {
        m_buttons.Add(button, [self] {
            if (auto* element = self.Get()) element->OnClick();
        });
    }
}

// Does not redraw, unlike the levelIndex setter, so a caller can change both values and then call
// Refresh once.
void LevelSelectionScreenElement::Set(int32_t levelIndex, bool tutorial) {
    m_levelIndex = levelIndex;
    m_tutorial = tutorial;
}

void LevelSelectionScreenElement::Refresh() {
    const LevelManager* levels = LevelManager::instance;
    // With no world the element keeps its previous look.
    if (!levels || !levels->world()) return;
    const std::string number = Format("{0:D2}", m_levelIndex + 1);
    // All three labels get the number, not just the visible one, and a tutorial level hides them
    // all. Index 4 is shown as 05.
    engine::Label* texts[] = {m_lockedText, m_unlockedText, m_completedText};
    for (engine::Label* text : texts) {
        if (!text) continue;
        text->SetText(number);
        text->GetNode()->SetActive(!m_tutorial);
    }
    const ProfileProgress::Status status = StatusOf(m_levelIndex);
    // The three containers are tested against one status value read once, so no two of them are
    // switched on together.
    if (m_lockedContainer) m_lockedContainer->SetActive(status == ProfileProgress::Status::LOCKED);
    if (m_unlockedContainer)
        m_unlockedContainer->SetActive(status == ProfileProgress::Status::UNLOCKED);
    if (m_completedContainer)
        m_completedContainer->SetActive(status == ProfileProgress::Status::COMPLETED);
    if (!m_tutorialIndicator) return;
    m_tutorialIndicator->SetActive(m_tutorial);
    if (!m_tutorial) return;
    // There is one tutorial mark for three states, so it has to move into the container in use.
    // The label of the current state shows where: its parent becomes the mark's parent.
    engine::Label* current = status == ProfileProgress::Status::LOCKED     ? m_lockedText
                             : status == ProfileProgress::Status::UNLOCKED ? m_unlockedText
                                                                           : m_completedText;
    // The parent is changed only when it differs, so repeated refreshes in the same state leave
    // the hierarchy alone.
    if (current && current->GetNode()->GetParent() &&
        m_tutorialIndicator->GetParent() != current->GetNode()->GetParent())
        m_tutorialIndicator->SetParent(current->GetNode()->GetParent(), false);
}

void LevelSelectionScreenElement::OnClick() {
    // The status is read again at the click, and a locked level gives neither a sound nor a
    // callback.
    if (StatusOf(m_levelIndex) == ProfileProgress::Status::LOCKED) return;
    MenuSupport::PlayButtonClick();
    if (m_clickCallback) m_clickCallback(this);
}

}  // namespace tessel
