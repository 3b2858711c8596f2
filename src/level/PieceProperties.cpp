/*
 * Holds a piece's data and converts it to and from JSON, reading and writing the same five keys so
 * that a written piece can be read back.
 */
#include "level/PieceProperties.h"

#include "data/JSONUtils.h"
#include "engine/Json.h"

namespace tessel {

PieceProperties::PieceProperties() : m_tileOffsets{{0, 0}} {}

PieceProperties::PieceProperties(int32_t color, engine::Vector2Int location, int32_t rotation,
                                 bool fake, std::vector<engine::Vector2Int> tileOffsets)
    : m_color(color),
      m_location(location),
      m_rotation(rotation),
      m_fake(fake),
      m_tileOffsets(std::move(tileOffsets)) {}

PieceProperties::PieceProperties(const JSONNode& json) {
    Deserialize(json);
}

engine::Json PieceProperties::Serialize() const {
    engine::Json offsets = engine::Json::array();
    // The order of the tiles is kept, because the first one is the piece's origin and pivot.
    for (const engine::Vector2Int& offset : m_tileOffsets)
        offsets.push_back(JSONUtils::EncodeVector2Int(offset));
    engine::Json json = engine::Json::object();
    json["color"] = m_color;
    json["location"] = JSONUtils::EncodeVector2Int(m_location);
    json["rotation"] = m_rotation;
    json["fake"] = m_fake;
    json["offsets"] = std::move(offsets);
    return json;
}

void PieceProperties::Deserialize(const JSONNode& json) {
    // The values are gathered in a separate piece and moved over at the end, so a throw on the way
    // leaves this one untouched. The rotation is taken as it stands, without bringing it into
    // 0..5.
    PieceProperties piece(json["color"].AsInt(),
                          JSONUtils::DecodeVector2Int(json["location"], {0, 0}),
                          json["rotation"].AsInt(), json["fake"].AsBool(), {});
    const JSONNode offsets = json["offsets"];
    // Anything but an array leaves the piece without tiles, not with the default single tile.
    if (offsets.IsArray()) {
        for (const auto& entry : offsets)
            piece.m_tileOffsets.push_back(JSONUtils::DecodeVector2Int(entry.value, {0, 0}));
    }
    *this = std::move(piece);
}

}  // namespace tessel
