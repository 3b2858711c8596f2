#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screens/SelectionListScreen.h"

namespace engine {
class Label;
class Node;
class ScrollView;
}  // namespace engine

namespace tessel {

class LevelSelectionScreenElement;

// The levels of the chosen world as a grid of numbered buttons. The grid's elements are made
// once and re-targeted on every showing.
class LevelSelectionScreen : public SelectionListScreen {
public:
    static constexpr int INITIAL_ELEMENTS = 100;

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

private:
    const char* FallbackScreen() const override { return "worldSelection"; }
    void PositionScrollView() override;
    // The banner spacer may shorten the view after the first frame, and the player's level must
    // stay in sight.
    bool HoldsPositionWhileFadingIn() const override { return true; }
    void OnLevelClicked(LevelSelectionScreenElement* element);

    engine::Label* m_nameText = nullptr;
    std::vector<LevelSelectionScreenElement*> m_elements;
    engine::Node* m_elementContainer = nullptr;
    engine::ScrollView* m_scrollRect = nullptr;
};

}  // namespace tessel
