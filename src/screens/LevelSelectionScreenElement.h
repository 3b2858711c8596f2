#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "ui/framework/ButtonBindings.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace tessel {

// One numbered level button of the level grid: locked, open or completed, or the tutorial mark
// instead of the number. Elements are reused: the screen re-targets them with Set.
class LevelSelectionScreenElement : public engine::Component {
public:
    using ClickCallback = std::function<void(LevelSelectionScreenElement*)>;
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI/Elements/LevelSelectionScreenElement";

    static LevelSelectionScreenElement* Create(engine::Node* parent, int32_t levelIndex,
                                               bool tutorial, ClickCallback clickCallback);

    void Set(int32_t levelIndex, bool tutorial);
    int32_t levelIndex() const { return m_levelIndex; }
    void levelIndex(int32_t value) {
        m_levelIndex = value;
        Refresh();
    }
    bool tutorial() const { return m_tutorial; }
    void Refresh();
    void OnClick();

private:
    void Bind();

    int32_t m_levelIndex = 0;
    bool m_tutorial = false;
    ClickCallback m_clickCallback;
    ButtonBindings m_buttons;
    engine::Node* m_lockedContainer = nullptr;
    engine::Node* m_unlockedContainer = nullptr;
    engine::Node* m_completedContainer = nullptr;
    engine::Node* m_tutorialIndicator = nullptr;
    engine::Label* m_lockedText = nullptr;
    engine::Label* m_unlockedText = nullptr;
    engine::Label* m_completedText = nullptr;
};

}  // namespace tessel
