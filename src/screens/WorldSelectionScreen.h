#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/Mode.h"
#include "level/WorldProperties.h"
#include "screens/SelectionListScreen.h"

namespace engine {
class Label;
class Node;
class ScrollView;
}  // namespace engine

namespace tessel {

class WorldSelectionScreenElement;

// The worlds of the current mode in a scrolling list, each in the look of its status; an open
// world leads to its levels, a locked one tells how many stars are missing. Once every classic
// world is completed, the classic list goes on into the premium worlds, which no other screen
// leads to.
class WorldSelectionScreen : public SelectionListScreen {
public:
    struct Entry {
        Mode mode;
        const WorldProperties* world;
    };
    // The worlds the list shows in the current mode, in order.
    static std::vector<Entry> ShownWorlds();

    const std::vector<WorldSelectionScreenElement*>& elements() const { return m_elements; }
    engine::ScrollView* scrollView() const { return m_scrollRect; }

    // The list's vertical position (1 top, 0 bottom) that brings world `index` of `count` into
    // view, for elements `height` tall with `spacing` between them.
    static float ScrollPosition(int index, int count, float height, float spacing);

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override {}

private:
    const char* FallbackScreen() const override { return "main"; }
    void PositionScrollView() override;
    void OnWorldClicked(WorldSelectionScreenElement* element);
    void OnWorldLockedPopupClosed(bool canceled, const Param& param);

    engine::Label* m_modeText = nullptr;
    engine::Label* m_starCounter = nullptr;
    std::vector<WorldSelectionScreenElement*> m_elements;
    engine::Node* m_elementContainer = nullptr;
    engine::ScrollView* m_scrollRect = nullptr;
};

}  // namespace tessel
