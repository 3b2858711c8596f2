#pragma once

#include <cstdint>
#include <vector>

#include "data/JSONNode.h"
#include "engine/JsonFwd.h"
#include "engine/Math.h"

namespace tessel {

// One piece of a level: its colour, its shape as tile offsets, where it waits on the palette
// and how far it must be turned to fit its place in the solution.
//
// Tiles lie at `location` + offset, added component by component, so the offsets are in the
// form that matches the parity of the location's column. The first offset is (0, 0): the
// piece's origin is its first tile, and also the pivot of its turns.
class PieceProperties {
public:
    // Colour 0 at (0, 0), not turned, not a decoy, the single tile (0, 0).
    PieceProperties();
    PieceProperties(int32_t color, engine::Vector2Int location, int32_t rotation, bool fake,
                    std::vector<engine::Vector2Int> tileOffsets);
    // Reads a piece object; throws DecodeError for a place whose parts are not integers.
    explicit PieceProperties(const JSONNode& json);

    int32_t GetColor() const { return m_color; }
    void SetColor(int32_t color) { m_color = color; }
    // The palette cell of the first tile (17 x 7 palette).
    engine::Vector2Int GetLocation() const { return m_location; }
    void SetLocation(engine::Vector2Int location) { m_location = location; }
    // 60-degree counter-clockwise steps from the palette shape to the board shape (0..5).
    int32_t GetRotation() const { return m_rotation; }
    void SetRotation(int32_t rotation) { m_rotation = rotation; }
    // A decoy belongs to no cell of the solution.
    bool IsFake() const { return m_fake; }
    void SetFake(bool fake) { m_fake = fake; }
    const std::vector<engine::Vector2Int>& GetTileOffsets() const { return m_tileOffsets; }
    void SetTileOffsets(std::vector<engine::Vector2Int> offsets) {
        m_tileOffsets = std::move(offsets);
    }
    int32_t GetTileCount() const { return static_cast<int32_t>(m_tileOffsets.size()); }

    // {"color", "location", "rotation", "fake", "offsets"}, places as "x,y" text.
    engine::Json Serialize() const;
    // Replaces the piece with the one in `json`. A place that is not two comma-separated parts
    // reads as (0, 0); parts that are not integers throw DecodeError and change nothing.
    void Deserialize(const JSONNode& json);

    bool operator==(const PieceProperties&) const = default;

private:
    int32_t m_color = 0;
    engine::Vector2Int m_location{};
    int32_t m_rotation = 0;
    bool m_fake = false;
    std::vector<engine::Vector2Int> m_tileOffsets;
};

}  // namespace tessel
