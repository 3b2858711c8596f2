/*
 * Fills and positions the list of worlds and answers its clicks. ShownWorlds decides what is
 * listed, and both OnShow and PositionScrollView call it, so that an index means the same place in
 * the list to both. The elements are kept between showings and reused. A click comes back through
 * the callback given to each element: an open world is set in LevelManager and the screen leaves
 * for its levels, while a locked one opens a popup whose closing may load a level and leave for
 * the game.
 */
#include "screens/WorldSelectionScreen.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollView.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "screens/MenuSupport.h"
#include "screens/WorldSelectionScreenElement.h"
#include "services/AnalyticsManager.h"
#include "ui/framework/PopupManager.h"
#include "ui/widgets/MenuText.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace tessel {

float WorldSelectionScreen::ScrollPosition(int index, int count, float height, float spacing) {
    // The first six entries rest at the top and the last six at the bottom; this test comes first,
    // so with 12 worlds or fewer nothing is worked out in between.
    if (index <= 5) return 1.0f;
    if (index >= count - 6) return 0.0f;
    const float step = height + spacing;
    // With 20 worlds 100 tall and 20 apart, index 10 gives 1180 / 2260, about 0.52 of the way
    // down, so the result is about 0.48.
    const float denominator = step * static_cast<float>(count - 1) - spacing;
    // Height and spacing of 0 make this 0 too, which must not be divided by.
    if (denominator <= 0.0f) return 1.0f;
    return 1.0f -
           std::clamp((step * static_cast<float>(index) - spacing) / denominator, 0.0f, 1.0f);
}

std::vector<WorldSelectionScreen::Entry> WorldSelectionScreen::ShownWorlds() {
    std::vector<Entry> shown;
    const LevelManager* levels = LevelManager::instance;
    if (!levels) return shown;
    const Mode mode = levels->GetMode();
    // An empty classic list must not count as completed, hence the second test; the loop can only
    // turn this from true to false.
    bool classicDone = mode == Mode::BASIC && !levels->Worlds(Mode::BASIC).empty();
    for (const WorldProperties& world : levels->worlds()) {
        // An entry points at the world in the manager's list and holds no copy, so callers fetch
        // the entries anew rather than keep them.
        shown.push_back({mode, &world});
        classicDone =
            classicDone && Profile::instance->progress().GetWorld(mode, world.GetId()).status ==
                               ProfileProgress::Status::COMPLETED;
    }
    if (classicDone) {
        for (const WorldProperties& world : levels->Worlds(Mode::PREMIUM))
            shown.push_back({Mode::PREMIUM, &world});
    }
    return shown;
}

void WorldSelectionScreen::OnInit() {
    engine::Node* root = GetNode();
    Utils::BindComponent(m_modeText, "ModeText", root);
    Utils::BindComponent(m_starCounter, "StarCounter", root);
    Utils::BindObject(m_elementContainer, "ElementContainer", root);
    Utils::BindComponent(m_scrollRect, "ScrollView", root);
}

void WorldSelectionScreen::OnShow(const Param&) {
    const LevelManager::Mode mode = LevelManager::CurrentMode();
    if (m_modeText && mode != LevelManager::Mode::DAILY) {
        const char* id = mode == LevelManager::Mode::ROTATION  ? "mode-name-rotation"
                         : mode == LevelManager::Mode::PREMIUM ? "mode-name-premium"
                                                               : "mode-name-basic";
        m_modeText->SetText(MenuText::Get(id));
    }
    if (m_starCounter)
        m_starCounter->SetText(Format("{0:n0}", Profile::instance->player().stars()));
    const std::vector<Entry> worlds = ShownWorlds();
    // Grows but never shrinks: 5 worlds after a showing of 8 reuse the first five elements and
    // hide the other three.
    if (m_elements.size() < worlds.size()) m_elements.resize(worlds.size(), nullptr);
    engine::Ref<WorldSelectionScreen> self(this);
    const auto callback = [self](WorldSelectionScreenElement* element) {
        if (WorldSelectionScreen* screen = self.Get()) screen->OnWorldClicked(element);
    };
    for (size_t i = 0; i < m_elements.size(); ++i) {
        const bool listed = i < worlds.size();
        if (!m_elements[i]) {
            if (!listed) continue;
            m_elements[i] =
                WorldSelectionScreenElement::Create(m_elementContainer, *worlds[i].world, callback);
            // A failed creation leaves the slot null, and the next showing tries it again.
            if (!m_elements[i]) continue;
        }
        // Only an entry from another mode carries its mode along, so that its status is read from
        // that mode's progress.
        if (listed && worlds[i].mode != mode) {
            m_elements[i]->world(*worlds[i].world, worlds[i].mode);
        } else {
            m_elements[i]->world(listed ? std::optional<WorldProperties>(*worlds[i].world)
                                        : std::nullopt);
        }
        m_elements[i]->GetNode()->SetActive(listed);
    }
    if (m_scrollRect) m_scrollRect->SetVerticalNormalizedPosition(1.0f);
    Restart();
}

void WorldSelectionScreen::PositionScrollView() {
    const LevelManager* levels = LevelManager::instance;
    if (!levels || !m_scrollRect || !m_elementContainer) return;
    const std::vector<Entry> worlds = ShownWorlds();
    const int count = static_cast<int>(worlds.size());
    if (count == 0) return;
    // The last entry is the fallback: with no world set in the manager, the first unlocked one
    // replaces it, and if none is unlocked it stays.
    int index = count - 1;
    if (levels->world()) {
        index = levels->world()->GetIndex();
    } else {
        ProfileProgress& progress = Profile::instance->progress();
        for (int i = 0; i < count; ++i) {
            const Entry& entry = worlds[static_cast<size_t>(i)];
            if (progress.GetWorld(entry.mode, entry.world->GetId()).status ==
                ProfileProgress::Status::UNLOCKED) {
                index = i;
                break;
            }
        }
    }
    // The list laid out first: on its first showing the elements were only just made, and a
    // list of no height yet would rest at its top whatever position it is given.
    engine::LayoutRebuilder::ForceRebuild(m_elementContainer);
    float height = 0.0f;
    float spacing = 0.0f;
    // ScrollPosition uses the measures only between the first six and the last six entries.
    if (index > 5 && index < count - 6) {
        if (!m_elements.empty() && m_elements[0])
            height = m_elements[0]->GetNode()->GetRect().height;
        if (auto* list = m_elementContainer->GetComponent<engine::LinearLayoutGroup>())
            spacing = list->GetSpacing();
    }
    m_scrollRect->SetVerticalNormalizedPosition(ScrollPosition(index, count, height, spacing));
}

void WorldSelectionScreen::OnWorldClicked(WorldSelectionScreenElement* element) {
    LevelManager* levels = LevelManager::instance;
    if (!Idle() || !element || !element->world() || !levels) return;
    const WorldProperties& world = *element->world();
    const Mode mode = element->mode();
    const auto status = Profile::instance->progress().GetWorld(mode, world.GetId()).status;
    if (status != ProfileProgress::Status::LOCKED) {
        // A premium world at the end of the classic list is played in its own mode.
        levels->SetMode(mode);
        // The element holds its own world, so the manager's one is looked up by mode and id.
        levels->SetWorld(levels->GetWorld(mode, world.GetId()));
        OnClick(world.GetId());
        LeaveFor("levelSelection");
        return;
    }
    if (PopupManager* popups = PopupManager::instance) {
        engine::Ref<WorldSelectionScreen> self(this);
        popups->Show(
            "worldLocked",
            [self](bool canceled, const Param& param) {
                // The screen may be gone when the popup closes; then nothing is done.
                if (WorldSelectionScreen* screen = self.Get())
                    screen->OnWorldLockedPopupClosed(canceled, param);
            },
            "world", world);
    }
}

void WorldSelectionScreen::OnWorldLockedPopupClosed(bool canceled, const Param&) {
    LevelManager* levels = LevelManager::instance;
    // The order matters: a level is loaded only if the popup was not cancelled, and the screen
    // leaves only if the loading worked.
    if (canceled || !levels || !levels->LoadMostAdvancedLevel()) return;
    LeaveFor("game");
}

}  // namespace tessel
