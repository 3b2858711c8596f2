/*
 * Carries a level between JSON and memory. Every way of reading ends in Deserialize: the
 * constructors throw on failure, while TryLoad and TryParse wrap them and return nothing instead.
 * Writing starts from Serialize, and ToText lays its result out by hand so that people can edit
 * the file.
 */
#include "level/LevelProperties.h"

#include <algorithm>

#include "data/JSONUtils.h"
#include "engine/Json.h"
#include "util/Format.h"

namespace tessel {

LevelProperties::LevelProperties() : m_pieces{PieceProperties()} {}

LevelProperties::LevelProperties(std::string_view resourcePath) : LevelProperties() {
    JSONNode json;
    try {
        json = JSONUtils::LoadResource(resourcePath);
    } catch (const JSONParseError& e) {
        // Parse and decode failures both leave this constructor as LevelFileError, so callers
        // handle one type; decode errors get the path put in front.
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
    // A DecodeError passes through unchanged here, unlike in the constructor that takes a path.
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
        // The caller may pass no string and learn just that loading failed.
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
    // Left out when empty, so files without a tutorial have no such key.
    if (!m_tutorial.empty()) json["tutorial"] = m_tutorial;
    return json;
}

void LevelProperties::Deserialize(const JSONNode& json) {
    // Board and pieces are built in locals before any member is touched: an exception while
    // decoding either leaves the level as it was.
    BoardProperties board(json["board"]);
    std::vector<PieceProperties> pieces;
    const JSONNode list = json["pieces"];
    // Anything but an array leaves the list empty, which also replaces the single piece of the
    // default level.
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

namespace {
// A value on one line, with a blank after every comma and colon, as people write JSON.
std::string OneLine(const engine::Json& value) {
    // Arrays and objects recurse and other values end at the last line, so {"a":[1,2]} becomes
    // {"a": [1, 2]}. Empty ones give [] and {}.
    if (value.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < value.size(); ++i)
            out += (i ? ", " : "") + OneLine(value[i]);
        return out + "]";
    }
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            // Dumping the key as a JSON string adds its quotes and escapes.
            out += (first ? "" : ", ") + engine::Json(key).dump() + ": " + OneLine(item);
            first = false;
        }
        return out + "}";
    }
    return JSONUtils::ToText(value, -1);
}
}  // namespace

std::string LevelProperties::ToText(int indent) const {
    const engine::Json json = Serialize();
    if (indent < 0) return JSONUtils::ToText(json, indent);
    // Designers read and edit these files: the board comes one row per line, so the cells line
    // up as on screen, and each piece takes one line.
    const std::string pad(static_cast<size_t>(indent), ' ');
    std::string out = "{\n";
    for (const auto& [key, value] : json.items()) {
        // The opening brace and line break are two characters, so anything longer means a member
        // came before and needs a comma.
        if (out.size() > 2) out += ",\n";
        out += pad + engine::Json(key).dump() + ": ";
        if (key == "board") {
            const int width = m_board.GetWidth();
            out += "{\n" + pad + pad + "\"width\": " + value["width"].dump() + ",\n" + pad + pad +
                   "\"height\": " + value["height"].dump() + ",\n" + pad + pad + "\"cells\": [";
            const engine::Json& cells = value["cells"];
            // The widest cell sets the width for all: with 3 and 12 on one board it is 2, and 3
            // gets a blank in front.
            size_t cellWidth = 1;
            for (const auto& cell : cells)
                cellWidth = std::max(cellWidth, cell.dump().size());
            for (size_t i = 0; i < cells.size(); ++i) {
                // Starts a new line at each multiple of the width, so at 0, 9 and 18 for nine
                // columns; all but the first also close the previous row with a comma. Cells must
                // therefore be stored row by row.
                if (i % static_cast<size_t>(width) == 0)
                    out += (i ? ",\n" : "\n") + pad + pad + pad;
                else
                    out += ", ";
                const std::string text = cells[i].dump();
                out += std::string(cellWidth - text.size(), ' ') + text;
            }
            out += "\n" + pad + pad + "]\n" + pad + "}";
        } else if (key == "pieces") {
            out += "[";
            // The separator goes before each piece, so none trails after the last, which JSON
            // forbids.
            for (size_t i = 0; i < value.size(); ++i)
                out += (i ? ",\n" : "\n") + pad + pad + OneLine(value[i]);
            out += "\n" + pad + "]";
        } else {
            out += OneLine(value);
        }
    }
    return out + "\n}";
}

}  // namespace tessel
