/*
 * Checks how levels, boards, pieces and worlds are read from JSON and written back. The file tests
 * load small fixtures through the global resource root, which the fixture class sets before each
 * test and clears afterwards; the record tests build their input in memory. Between them they draw
 * the line between input that is repaired, such as a missing key or a short cell list, and input
 * that is refused, such as a coordinate that is not a number. A refused read must leave an
 * existing record untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/JSONUtils.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "level/LevelProperties.h"
#include "level/LevelStats.h"
#include "level/WorldProperties.h"
#include "platform/desktop/DesktopFileSystem.h"

using engine::Json;
using engine::Vector2Int;
using tessel::BoardProperties;
using tessel::DecodeError;
using tessel::JSONNode;
using tessel::LevelProperties;
using tessel::PieceProperties;
using tessel::WorldProperties;

namespace {

// Resources is handed a pointer to m_files, which dies with the fixture, so TearDown has to clear
// the root or later tests would find a dangling pointer.
class LevelFile : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(&m_files, TESSEL_TEST_DATA_DIR "/levels"); }
    void TearDown() override { engine::Resources::SetRoot(nullptr, ""); }
    platform::DesktopFileSystem m_files;
};

TEST_F(LevelFile, ReadsEveryFieldOfALevelFile) {
    const LevelProperties level("JSON/Levels/Test/Level01.json");
    EXPECT_EQ(level.GetId(), "0200000001975245261125");
    EXPECT_EQ(level.GetTutorial(), "dragPiece");
    const BoardProperties& board = level.GetBoard();
    ASSERT_EQ(board.GetWidth(), 3);
    ASSERT_EQ(board.GetHeight(), 2);
    // Cells are stored row by row: column c, row r is element c + width x r.
    EXPECT_EQ(board.GetCell(0, 0), 0);
    EXPECT_EQ(board.GetCell(1, 0), 0);
    EXPECT_EQ(board.GetCell(2, 0), BoardProperties::EMPTY_CELL);
    EXPECT_EQ(board.GetCell(0, 1), 1);
    EXPECT_EQ(board.GetCell(1, 1), BoardProperties::LOCKED_CELL);
    EXPECT_EQ(board.GetCell(2, 1), 1);
    // By the index formula, column 3 of row 0 would be element 3, the first cell of row 1, which
    // holds 1. The column therefore needs its own bounds check; testing the index against the
    // array size would not catch this.
    EXPECT_EQ(board.GetCell(3, 0), BoardProperties::EMPTY_CELL) << "outside reads as no cell";
    // Six cells less the empty one and the locked one.
    EXPECT_EQ(board.PlayableCellCount(), 4);

    ASSERT_EQ(level.GetPieces().size(), 3u);
    const PieceProperties& second = level.GetPieces()[1];
    EXPECT_EQ(second.GetColor(), 7);
    EXPECT_EQ(second.GetLocation(), (Vector2Int{9, 3}));
    EXPECT_EQ(second.GetRotation(), 2);
    EXPECT_FALSE(second.IsFake());
    EXPECT_EQ(second.GetTileOffsets(), (std::vector<Vector2Int>{{0, 0}, {2, 0}}));
    EXPECT_TRUE(level.GetPieces()[2].IsFake());
    EXPECT_EQ(level.GetPieces()[2].GetTileOffsets()[1], (Vector2Int{-1, 2}));
}

TEST_F(LevelFile, WritingAndReadingBackGivesTheSameLevel) {
    LevelProperties level("JSON/Levels/Test/Level01.json");
    const Json json = level.Serialize();
    // Equality covers the values, but it cannot show the layout of the JSON, which is why the key
    // order and the exact text are checked separately below.
    EXPECT_EQ(LevelProperties(JSONNode(json)), level);
    // Key order of the file form.
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "board", "pieces", "tutorial"}));
    std::vector<std::string> pieceKeys;
    for (const auto& [key, value] : json["pieces"][0].items())
        pieceKeys.push_back(key);
    EXPECT_EQ(pieceKeys,
              (std::vector<std::string>{"color", "location", "rotation", "fake", "offsets"}));
    EXPECT_EQ(json["board"].dump(), R"({"width":3,"height":2,"cells":[0,0,-1,1,-2,1]})");
    EXPECT_EQ(json["pieces"][2]["offsets"], Json::parse(R"(["0,0", "-1,2"])"));
    EXPECT_EQ(json["pieces"][0]["fake"], Json(false)) << "fake is always written";

    // The text form reads back too, and without a tutorial there is no key for it.
    level.SetTutorial("");
    const auto reread = LevelProperties::TryParse(level.ToText());
    ASSERT_TRUE(reread.has_value());
    EXPECT_EQ(*reread, level);
    EXPECT_FALSE(level.Serialize().contains("tutorial"));
    EXPECT_EQ(level.ToText(-1).find('\n'), std::string::npos) << "one line";

    // The file text shows the board one row per line, cells aligned, and a piece per line.
    const std::string text = level.ToText();
    // Each number is padded to two characters, the width of -1, so a 0 or 1 gets an extra space in
    // front.
    EXPECT_NE(text.find("\n             0,  0, -1,\n             1, -2,  1\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\n        {\"color\": "), std::string::npos) << text;
}

TEST(LevelRecords, DefaultsAreTheFallbackLevel) {
    const LevelProperties level;
    EXPECT_EQ(level.GetId(), "");
    EXPECT_EQ(level.GetTutorial(), "");
    EXPECT_EQ(level.GetBoard().GetWidth(), 1);
    EXPECT_EQ(level.GetBoard().GetHeight(), 1);
    EXPECT_EQ(level.GetBoard().GetCell(0, 0), 0);
    ASSERT_EQ(level.GetPieces().size(), 1u);
    EXPECT_EQ(level.GetPieces()[0], PieceProperties(0, {0, 0}, 0, false, {{0, 0}}));

    // No field starts at its reset value, so one that Reset forgot would show up in the
    // comparison.
    tessel::LevelStats stats{3, 1, 2, 12.5f, true};
    stats.Reset();
    EXPECT_EQ(stats, tessel::LevelStats());
    // Comparing with a default record proves little if the defaults are wrong, so the zeros are
    // checked directly as well.
    EXPECT_EQ(stats.moves + stats.hintsUsed + stats.resets, 0);
    EXPECT_EQ(stats.duration, 0.0f);
    EXPECT_FALSE(stats.previouslyCompleted);
}

TEST(LevelRecords, ForgivingReadsOfBoardsAndPlaces) {
    struct BoardCase {
        const char* json;
        int width, height;
        std::vector<int> cells;  // row by row
    };
    // Sizes below 1 become 1, missing cells are filled with -1 and surplus cells are dropped. A
    // board read from an empty object thus holds -1, unlike the default level's board, whose
    // single cell is 0.
    const BoardCase boards[] = {
        {R"({"width": 0, "height": 2, "cells": [5, 6]})", 1, 2, {5, 6}},
        {R"({"width": -4, "height": 0})", 1, 1, {-1}},
        {R"({"width": 2, "height": 2, "cells": [0, 1]})", 2, 2, {0, 1, -1, -1}},
        {R"({"width": 2, "height": 1, "cells": [3, 4, 5, 6]})", 2, 1, {3, 4}},
        {R"({})", 1, 1, {-1}},
    };
    for (const BoardCase& c : boards) {
        SCOPED_TRACE(c.json);
        const BoardProperties board(JSONNode::Parse(c.json));
        EXPECT_EQ(board.GetWidth(), c.width);
        EXPECT_EQ(board.GetHeight(), c.height);
        std::vector<int> cells;
        for (int r = 0; r < board.GetHeight(); ++r)
            for (int col = 0; col < board.GetWidth(); ++col)
                cells.push_back(board.GetCell(col, r));
        EXPECT_EQ(cells, c.cells);
    }

    struct PlaceCase {
        const char* text;
        Vector2Int expected;
    };
    // Text that does not have exactly two parts reads as (0, 0). Two parts that are not numbers,
    // such as "a,b", are an error instead, as the failed read in the next test shows.
    const PlaceCase places[] = {
        {"-1,2", {-1, 2}}, {"12,0", {12, 0}}, {"3", {0, 0}}, {"1,2,3", {0, 0}}, {"", {0, 0}}};
    for (const PlaceCase& c : places) {
        SCOPED_TRACE(c.text);
        Json json = {{"location", c.text}, {"offsets", {c.text}}};
        // The braces matter: with round brackets this line would declare a function taking a
        // parameter named json.
        const PieceProperties piece{JSONNode(json)};
        EXPECT_EQ(piece.GetLocation(), c.expected);
        EXPECT_EQ(piece.GetTileOffsets(), std::vector<Vector2Int>{c.expected});
    }
    const PieceProperties empty{JSONNode(Json::object())};
    // A piece read without offsets has no tiles at all, while the default level's piece has one.
    EXPECT_EQ(empty, PieceProperties(0, {0, 0}, 0, false, {}));
}

TEST_F(LevelFile, UnreadableFilesAreRefusedAndChangeNothing) {
    std::string error;
    EXPECT_FALSE(LevelProperties::TryLoad("JSON/Levels/Test/Missing.json", &error));
    EXPECT_NE(error.find("Missing"), std::string::npos) << error;
    EXPECT_FALSE(LevelProperties::TryLoad("JSON/Levels/Test/Broken.json", &error));
    EXPECT_FALSE(LevelProperties::TryLoad("JSON/Levels/Test/BadOffset.json", &error));
    EXPECT_NE(error.find("zero"), std::string::npos) << error;
    // The constructor has no way to return an empty result, so it throws where TryLoad gives back
    // nothing.
    EXPECT_THROW(LevelProperties("JSON/Levels/Test/BadOffset.json"), tessel::LevelFileError);
    EXPECT_FALSE(LevelProperties::TryParse("[1, 2]", &error)) << "not an object";
    // The product is 10,000,000,000 cells, more than 32 bits can count, so a size check done in
    // 32-bit arithmetic could wrap and let the board through.
    EXPECT_FALSE(
        LevelProperties::TryParse(R"({"board": {"width": 100000, "height": 100000}})", &error))
        << "a board too large to hold is refused, not allocated";

    // A failed read leaves the record as it was.
    LevelProperties level("JSON/Levels/Test/Level01.json");
    const LevelProperties before = level;
    // The id and the first piece are readable; the second piece's location is what fails. A reader
    // that filled the record as it went would already have changed the id to "new" by then.
    EXPECT_THROW(level.Deserialize(JSONNode::Parse(
                     R"({"id": "new", "pieces": [{"offsets": ["0,0"]}, {"location": "a,b"}]})")),
                 DecodeError);
    EXPECT_EQ(level, before);
}

TEST_F(LevelFile, WorldsTakeTheirPositionAsIndex) {
    const auto worlds = WorldProperties::ReadWorlds(
        tessel::JSONUtils::LoadResource("JSON/Levels/Test/Levels.json"));
    ASSERT_EQ(worlds.size(), 2u);
    EXPECT_EQ(worlds[0].GetId(), "w1");
    EXPECT_EQ(worlds[0].GetName(), "WORLD_1_NAME");
    EXPECT_EQ(worlds[0].GetDescription(), "WORLD_1_DESC");
    EXPECT_EQ(worlds[0].GetLevels(), (std::vector<std::string>{"JSON/Levels/Test/Level01.json",
                                                               "JSON/Levels/Test/Level02.json"}));
    // The index comes from the place in the list, so reordering the worlds in the file renumbers
    // them.
    EXPECT_EQ(worlds[0].GetIndex(), 0);
    EXPECT_EQ(worlds[1].GetIndex(), 1);
    EXPECT_EQ(worlds[1].GetDescription(), "") << "missing keys read empty";
    EXPECT_EQ(worlds[1].GetStarThreshold(), 0);
    EXPECT_TRUE(worlds[1].GetLevels().empty());
    // A missing list of worlds counts as an empty one and is not an error.
    EXPECT_TRUE(WorldProperties::ReadWorlds(JSONNode::Parse("{}")).empty());
}

}  // namespace
