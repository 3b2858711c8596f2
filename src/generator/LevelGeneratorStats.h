#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessel {

// Figures of the last generation, filled in by the stages that know them. Nothing clears the
// record: each stage overwrites only its own fields, so after a failed call some fields still
// describe an earlier attempt. The field names, in this order, are the labels the generator's
// statistics are shown under (see FIELD_NAMES and Lines); the misspelt ones are the labels.
struct LevelGeneratorStats {
    float duration = 0.0f;    // milliseconds, all attempts of the call together
    int32_t iterations = 0;   // attempts made (1..100)
    int32_t boardWidth = 0;   // columns of the trimmed board
    int32_t boadrHeight = 0;  // rows of the trimmed board
    int32_t playbleCellCount = 0;
    int32_t dilationSeedIndex = 0;
    int32_t islandCount = 0;  // separate groups of playable cells
    int32_t lockedTileCount = 0;
    bool horizontalSymmetry = false;  // the board was mirrored left to right
    bool verticalSymmetry = false;    // the board was mirrored top to bottom
    int32_t pieceCount = 0;           // the decoy included
    int32_t pieceSizeMin = 0;         // the decoy included
    int32_t pieceSizeMax = 0;         // the decoy included
    int32_t fakePieceCount = 0;       // 1 with a decoy
    int32_t rotatedPieceCount = 0;    // rotation levels only; otherwise kept

    static constexpr std::array<const char*, 15> FIELD_NAMES = {
        "duration",           "iterations",        "boardWidth",       "boadrHeight",
        "playbleCellCount",   "dilationSeedIndex", "islandCount",      "lockedTileCount",
        "horizontalSymmetry", "verticalSymmetry",  "pieceCount",       "pieceSizeMin",
        "pieceSizeMax",       "fakePieceCount",    "rotatedPieceCount"};

    // One (label, value) pair per field in declaration order: the label is the field name in
    // sentence case, the value its text ("True"/"False" for the flags).
    std::vector<std::pair<std::string, std::string>> Lines() const;

    // "boadrHeight" -> "Boadr height": the first letter upper case, then a blank before every
    // upper-case letter that follows a lower-case one, which is itself lowered.
    static std::string ToSentenceCase(std::string_view name);

    bool operator==(const LevelGeneratorStats&) const = default;
};

}  // namespace tessel
