#include "level/LevelProperties.h"

#include "data/JSONUtils.h"
#include "util/Format.h"

namespace tessel {

LevelProperties::LevelProperties() : m_pieces{PieceProperties()} {}

LevelProperties::LevelProperties(std::string_view resourcePath) : LevelProperties() {
    JSONNode json;
    try {
        json = JSONUtils::LoadResource(resourcePath);
    } catch (const JSONParseError& e) {
        throw LevelFileError(e.what());
    }
    if (json == nullptr) throw LevelFileError(Format("No level file '{0}'", resourcePath));
    try {
        Deserialize(json);
    } catch (const DecodeError& e) {
        throw LevelFileError(Format("{0}: {1}", resourcePath, e.what()));
    }
}

LevelProperties::LevelProperties(const JSONNode& json) : LevelProperties() {
    Deserialize(json);
}

LevelProperties::LevelProperties(std::string id, BoardProperties board,
                                 std::vector<PieceProperties> pieces)
    : m_id(std::move(id)), m_board(std::move(board)), m_pieces(std::move(pieces)) {}

std::optional<LevelProperties> LevelProperties::TryLoad(std::string_view resourcePath,
                                                        std::string* error) {
    try {
        return LevelProperties(resourcePath);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<LevelProperties> LevelProperties::TryParse(std::string_view text,
                                                         std::string* error) {
    try {
        const JSONNode json = JSONNode::Parse(text);
        if (!json.IsObject()) throw LevelFileError("A level file holds one JSON object");
        return LevelProperties(json);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

engine::Json LevelProperties::Serialize() const {
    engine::Json pieces = engine::Json::array();
    for (const PieceProperties& piece : m_pieces)
        pieces.push_back(piece.Serialize());
    engine::Json json = engine::Json::object();
    json["id"] = m_id;
    json["board"] = m_board.Serialize();
    json["pieces"] = std::move(pieces);
    if (!m_tutorial.empty()) json["tutorial"] = m_tutorial;
    return json;
}

void LevelProperties::Deserialize(const JSONNode& json) {
    BoardProperties board(json["board"]);
    std::vector<PieceProperties> pieces;
    const JSONNode list = json["pieces"];
    if (list.IsArray()) {
        pieces.reserve(list.Count());
        for (const auto& entry : list)
            pieces.emplace_back(entry.value);
    }
    m_id = json["id"].Value();
    m_board = std::move(board);
    m_pieces = std::move(pieces);
    m_tutorial = json["tutorial"].Value();
}

std::string LevelProperties::ToText(int indent) const {
    return JSONUtils::ToText(Serialize(), indent);
}

}  // namespace tessel
