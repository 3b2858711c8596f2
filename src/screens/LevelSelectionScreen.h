#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/MenuScreen.h"

namespace engine {
class Label;
class Node;
class ScrollView;
}  // namespace engine

namespace tessel {

class LevelSelectionScreenElement;

// The levels of the chosen world as a grid of numbered buttons. The grid's elements are made
// once and re-targeted on every showing.
class LevelSelectionScreen : public MenuScreen {
public:
    enum class State : int32_t { INITIAL = 0, FADING_IN = 1, IDLE = 2, FADING_OUT = 3, DONE = 4 };
    static constexpr int INITIAL_ELEMENTS = 100;

    State GetState() const { return m_state; }
    const std::vector<LevelSelectionScreenElement*>& elements() const { return m_elements; }
    engine::ScrollView* scrollView() const { return m_scrollRect; }

    // Whether level `index` of the world at `worldIndex` in `mode` is a tutorial level.
    static bool IsTutorial(int mode, int worldIndex, int index);
    // The grid's vertical position (1 top, 0 bottom) for the first open level `level` of
    // `count`, with `columns` per row of cells `height` tall and `spacing` apart.
    static float ScrollPosition(int level, int count, int columns, float height, float spacing);

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override {}
    void OnButtonClicked(const std::string& name) override;
    void Update() override;

private:
    void SetState(State state);
    void PositionScrollView();
    void OnLevelClicked(LevelSelectionScreenElement* element);

    State m_state = State::INITIAL;
    float m_timer = 0.0f;
    engine::Label* m_nameText = nullptr;
    std::vector<LevelSelectionScreenElement*> m_elements;
    engine::Node* m_elementContainer = nullptr;
    engine::ScrollView* m_scrollRect = nullptr;
    std::string m_nextScreen;
};

}  // namespace tessel
