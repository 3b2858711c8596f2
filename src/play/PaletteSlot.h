#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "level/PieceProperties.h"

namespace engine {
class Node;
}

namespace tessel {

class Piece;
class Tile;

// The silhouette of one piece in the palette, at the piece's palette cell. It turns with its
// piece in rotation levels, so it always matches the piece lying over it.
class PaletteSlot : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Game/PaletteSlot";

    // A slot named "Slot <index>" under `parent`, for a gridWidth x gridHeight palette grid.
    static PaletteSlot* Create(int32_t index, engine::Node* parent, const PieceProperties& props,
                               int32_t gridWidth, int32_t gridHeight);

    int32_t index() const { return m_index; }
    const std::vector<Tile*>& tiles() const { return m_tiles; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init(int32_t index, const PieceProperties& props, int32_t gridWidth, int32_t gridHeight);

    std::vector<Tile*> m_tiles;
    int32_t m_index = 0;
    engine::Event<Piece*, bool>::Token m_rotatedToken = 0;
};

}  // namespace tessel
