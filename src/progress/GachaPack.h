#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessel {

// One prize of a gift pack.
struct GachaItem {
    std::string id;
    int32_t hints = 0;    // hints the prize awards
    float chance = 0.0f;  // whole-number weight in the draw
};

// A gift pack: the prizes one of which a gift holds, and the template of its gift boxes.
struct GachaPack {
    std::string visual;
    std::vector<GachaItem> items;

    // One prize drawn by weight from the engine's shared generator: an item's chance is its
    // weight over the pack's total; with every weight 0 the first item. Null without items.
    const GachaItem* GetRandomItem() const;
};

}  // namespace tessel
