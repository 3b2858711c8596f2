#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/JSONNode.h"
#include "engine/JsonFwd.h"
#include "level/BoardProperties.h"
#include "level/PieceProperties.h"

namespace tessel {

// A level file that cannot be read: missing, not JSON, or holding a value of the wrong form.
class LevelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One level: a board (which also records the solution) and its pieces. A piece's index in the
// list is its number everywhere; the pieces of the solution come first, decoys after them.
class LevelProperties {
public:
    // The default level: no id, a 1 x 1 board whose cell is 0 and one single-tile piece. Used
    // when a level file cannot be read.
    LevelProperties();
    // Loads the level file at a resource path ("JSON/Levels/Basic/Level01.json"); throws
    // LevelFileError when it is missing or cannot be read.
    explicit LevelProperties(std::string_view resourcePath);
    // Reads a level object; throws DecodeError for a value of the wrong form.
    explicit LevelProperties(const JSONNode& json);
    // A generated level.
    LevelProperties(std::string id, BoardProperties board, std::vector<PieceProperties> pieces);

    // The level file at a resource path, or nothing (with the reason in `error`).
    static std::optional<LevelProperties> TryLoad(std::string_view resourcePath,
                                                  std::string* error = nullptr);
    // The level in a level file's text, or nothing (with the reason in `error`).
    static std::optional<LevelProperties> TryParse(std::string_view text,
                                                   std::string* error = nullptr);

    // The level identifier of a generated level; free text for hand-made ones.
    const std::string& GetId() const { return m_id; }
    void SetId(std::string id) { m_id = std::move(id); }
    const BoardProperties& GetBoard() const { return m_board; }
    BoardProperties& GetBoard() { return m_board; }
    void SetBoard(BoardProperties board) { m_board = std::move(board); }
    const std::vector<PieceProperties>& GetPieces() const { return m_pieces; }
    std::vector<PieceProperties>& GetPieces() { return m_pieces; }
    void SetPieces(std::vector<PieceProperties> pieces) { m_pieces = std::move(pieces); }
    // The tutorial run with this level; empty for none.
    const std::string& GetTutorial() const { return m_tutorial; }
    void SetTutorial(std::string tutorial) { m_tutorial = std::move(tutorial); }
    // Place in its world's level list; set by whoever loads it, never stored in the file.
    int32_t GetIndex() const { return m_index; }
    void SetIndex(int32_t index) { m_index = index; }

    // {"id", "board", "pieces"} and "tutorial" when there is one.
    engine::Json Serialize() const;
    // Replaces the level with the one in `json` (the index is kept). Throws DecodeError and
    // changes nothing when a value has the wrong form.
    void Deserialize(const JSONNode& json);

    // The level file's text: Serialize written with the file indent (one line for -1).
    std::string ToText(int indent = FILE_INDENT) const;
    static constexpr int FILE_INDENT = 4;

    bool operator==(const LevelProperties&) const = default;

private:
    std::string m_id;
    BoardProperties m_board;
    std::vector<PieceProperties> m_pieces;
    std::string m_tutorial;
    int32_t m_index = 0;
};

}  // namespace tessel
