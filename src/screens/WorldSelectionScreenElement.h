#pragma once

#include <functional>
#include <optional>

#include "engine/Component.h"
#include "level/Mode.h"
#include "level/WorldProperties.h"
#include "ui/framework/ButtonBindings.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace tessel {

// One world in the world list, in the look of its status: locked (with the stars it needs), in
// progress (levels done of all) or completed.
class WorldSelectionScreenElement : public engine::Component {
public:
    using ClickCallback = std::function<void(WorldSelectionScreenElement*)>;
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI/Elements/WorldSelectionScreenElement";
    static constexpr const char* LOCKED_STAR_THRESHOLD_FORMAT = "<sprite name=\"StarSmall\">{0:0}";

    // An element made from the template under `parent`; null when the template is missing.
    static WorldSelectionScreenElement* Create(engine::Node* parent,
                                               const std::optional<WorldProperties>& world,
                                               ClickCallback clickCallback);

    const std::optional<WorldProperties>& world() const { return m_world; }
    void world(const std::optional<WorldProperties>& value) {
        m_world = value;
        m_mode.reset();
        Refresh();
    }
    // A world of another mode than the list's (the premium worlds at the end of the classic
    // list); its record is read in that mode.
    void world(const WorldProperties& value, Mode mode) {
        m_world = value;
        m_mode = mode;
        Refresh();
    }
    // The mode of the element's world: its own, or the current one.
    Mode mode() const;
    void Refresh();
    void OnClick();

private:
    void Bind();

    std::optional<WorldProperties> m_world;
    std::optional<Mode> m_mode;  // none: the current mode
    ClickCallback m_clickCallback;
    ButtonBindings m_buttons;
    engine::Node* m_containerActive = nullptr;
    engine::Label* m_nameActive = nullptr;
    engine::Label* m_descriptionActive = nullptr;
    engine::Label* m_starCounterActive = nullptr;
    engine::Node* m_containerLocked = nullptr;
    engine::Label* m_nameLocked = nullptr;
    engine::Label* m_descriptionLocked = nullptr;
    engine::Label* m_starCounterLocked = nullptr;
    engine::Node* m_containerComplete = nullptr;
    engine::Label* m_nameComplete = nullptr;
    engine::Label* m_descriptionComplete = nullptr;
};

}  // namespace tessel
