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

class WorldSelectionScreenElement;

// The worlds of the current mode in a scrolling list, each in the look of its status; an open
// world leads to its levels, a locked one tells how many stars are missing.
class WorldSelectionScreen : public MenuScreen {
public:
    enum class State : int32_t { INITIAL = 0, FADING_IN = 1, IDLE = 2, FADING_OUT = 3, DONE = 4 };

    State GetState() const { return m_state; }
    const std::vector<WorldSelectionScreenElement*>& elements() const { return m_elements; }
    engine::ScrollView* scrollView() const { return m_scrollRect; }

    // The list's vertical position (1 top, 0 bottom) that brings world `index` of `count` into
    // view, for elements `height` tall with `spacing` between them.
    static float ScrollPosition(int index, int count, float height, float spacing);

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override {}
    void OnButtonClicked(const std::string& name) override;
    void Update() override;

private:
    void SetState(State state);
    void PositionScrollView();
    void OnWorldClicked(WorldSelectionScreenElement* element);
    void OnWorldLockedPopupClosed(bool canceled, const Param& param);

    State m_state = State::INITIAL;
    float m_timer = 0.0f;
    engine::Label* m_modeText = nullptr;
    engine::Label* m_starCounter = nullptr;
    std::vector<WorldSelectionScreenElement*> m_elements;
    engine::Node* m_elementContainer = nullptr;
    engine::ScrollView* m_scrollRect = nullptr;
    std::string m_nextScreen;
};

}  // namespace tessel
