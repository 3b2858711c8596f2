#pragma once

#include <string>
#include <vector>

#include "engine/Graphic.h"

namespace platform {

// A contact sheet for the artist and the screenshot check: every picture of the listed atlases
// in a grid with its name under it, then a row of drawing cases (turned, faded, half filled,
// stretched nine-slice, clipped text). Draws inside its node's rectangle, unturned.
class PictureSheet : public engine::Graphic {
public:
    std::vector<std::string> m_atlases = {"Atlases/TilesAtlas", "Atlases/UI"};
    int m_columns = 6;
    float m_cellHeight = 150.0f;
    float m_labelSize = 18.0f;

    void Draw(engine::DrawList& list, const engine::DrawState& state) const override;

    // Registers the component as "PictureSheet" with the template registry.
    static void Register();
};

}  // namespace platform
