/*
 * Shows the levels of the current world as a grid and starts the one the player picks. OnInit
 * fills a pool of elements; OnShow grows it to the world's level count, re-targets the elements in
 * use, hides the surplus and ends with Restart. PositionScrollView reads the player's progress and
 * has the static ScrollPosition turn it into a normalized position. A click travels from an
 * element through its callback to OnLevelClicked, which loads the level before leaving for the
 * game screen.
 */
#include "screens/LevelSelectionScreen.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollView.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "screens/LevelSelectionScreenElement.h"
#include "screens/MenuSupport.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace tessel {

// Only index 0 can qualify: in BASIC for worlds 0 and 1, in ROTATION for world 0. OnShow passes -1
// when there is no world, which matches neither.
bool LevelSelectionScreen::IsTutorial(int mode, int worldIndex, int index) {
    if (index != 0) return false;
    if (mode == static_cast<int>(LevelManager::Mode::BASIC))
        return worldIndex == 0 || worldIndex == 1;
    if (mode == static_cast<int>(LevelManager::Mode::ROTATION)) return worldIndex == 0;
    return false;
}

float LevelSelectionScreen::ScrollPosition(int level, int count, int columns, float height,
                                           float spacing) {
    // The first and last 16 levels snap to the ends. The top is tested first, so in a world of 20
    // levels, level 10 meets both conditions and gives 1.
    if (level < 16) return 1.0f;
    if (level >= count - 16) return 0.0f;
    const int k = std::max(columns, 1);
    const int row = level / k;
    const int rows = count / k;
    const float step = height + spacing;
    // With level 40 of 100, 5 columns, height 90 and spacing 10, row is 8, rows 20 and step 100.
    // The denominator is 1900 - 10 = 1890, the fraction 790 / 1890 = 0.418, and the result about
    // 0.582.
    const float denominator = step * static_cast<float>(rows - 1) - spacing;
    // A single row, or cells and spacing both zero, leaves nothing to divide by, so the grid stays
    // at the top.
    if (denominator <= 0.0f) return 1.0f;
    return 1.0f - std::clamp((step * static_cast<float>(row) - spacing) / denominator, 0.0f, 1.0f);
}

void LevelSelectionScreen::OnInit() {
    engine::Node* root = GetNode();
    Utils::BindComponent(m_nameText, "NameText", root);
    Utils::BindObject(m_elementContainer, "ElementContainer", root);
    Utils::BindComponent(m_scrollRect, "ScrollView", root);
    engine::Ref<LevelSelectionScreen> self(this);
    for (int i = 0; i < INITIAL_ELEMENTS; ++i) {
        // The tutorial flag is provisional, since OnShow sets the real one. A null from Create is
        // stored too, which keeps each slot's position equal to its level index.
        m_elements.push_back(LevelSelectionScreenElement::Create(
            m_elementContainer, i, false, [self](LevelSelectionScreenElement* element) {
                if (LevelSelectionScreen* screen = self.Get()) screen->OnLevelClicked(element);
            }));
    }
}

void LevelSelectionScreen::OnShow(const Param&) {
    const LevelManager* levels = LevelManager::instance;
    const WorldProperties* world = levels ? levels->world() : nullptr;
    if (m_nameText && world) m_nameText->SetText(MenuSupport::WorldName(*world));
    const size_t count = world ? world->GetLevels().size() : 0;
    // The pool only grows. New slots start as null and are built in the loop below, as are slots
    // whose earlier creation failed.
    if (m_elements.size() < count) m_elements.resize(count, nullptr);
    const int mode = static_cast<int>(LevelManager::CurrentMode());
    const int worldIndex = world ? world->GetIndex() : -1;
    engine::Ref<LevelSelectionScreen> self(this);
    for (size_t i = 0; i < m_elements.size(); ++i) {
        const int index = static_cast<int>(i);
        const bool tutorial = IsTutorial(mode, worldIndex, index);
        if (!m_elements[i]) {
            m_elements[i] = LevelSelectionScreenElement::Create(
                m_elementContainer, index, tutorial, [self](LevelSelectionScreenElement* element) {
                    if (LevelSelectionScreen* screen = self.Get()) screen->OnLevelClicked(element);
                });
            // Create has already drawn the element for this index, and it may have returned null,
            // so the slot must not be touched further.
            continue;
        }
        if (i < count) {
            // Set only stores the values; Refresh must follow it to bring the new number and state
            // on screen.
            m_elements[i]->Set(index, tutorial);
            m_elements[i]->Refresh();
            m_elements[i]->GetNode()->SetActive(true);
        } else {
            m_elements[i]->GetNode()->SetActive(false);
        }
    }
    Restart();
}

void LevelSelectionScreen::PositionScrollView() {
    const LevelManager* levels = LevelManager::instance;
    if (!levels || !levels->world() || !m_scrollRect || !m_elementContainer) return;
    const WorldProperties& world = *levels->world();
    const int level =
        Profile::instance->progress().GetWorld(levels->GetMode(), world.GetId()).level;
    const int count = static_cast<int>(world.GetLevels().size());
    int columns = 1;
    float height = 0.0f;
    float spacing = 0.0f;
    // The grid is laid out first, so even the ends of a long world are positions of real content.
    engine::LayoutRebuilder::ForceRebuild(m_elementContainer);
    // These limits mirror the ones in ScrollPosition, which ignores the measurements outside them.
    // Change both together, or a middle level would be placed with the default sizes.
    if (level >= 16 && level < count - 16) {
        if (auto* grid = m_elementContainer->GetComponent<engine::GridLayoutGroup>()) {
            columns = grid->GetColumnCount();
            spacing = grid->GetSpacing().y;
        }
        if (!m_elements.empty() && m_elements[0])
            height = m_elements[0]->GetNode()->GetRect().height;
    }
    m_scrollRect->SetVerticalNormalizedPosition(
        ScrollPosition(level, count, columns, height, spacing));
}

void LevelSelectionScreen::OnLevelClicked(LevelSelectionScreenElement* element) {
    LevelManager* levels = LevelManager::instance;
    if (!Idle() || !element || !levels) return;
    OnClick(Format("level-{0:D2}", element->levelIndex() + 1));
    // A level that fails to load keeps the player on this screen.
    if (!levels->LoadLevel(element->levelIndex())) return;
    LeaveFor("game");
}

}  // namespace tessel
