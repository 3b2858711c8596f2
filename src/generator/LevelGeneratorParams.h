#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "level/Mode.h"

namespace tessel {

// Every input of one level generation. Its text form, the level identifier, is 22 hexadecimal
// digits with every field at a fixed place; a generated level carries it as its id, so a level
// can always be made again from its own recipe.
//
//   pos  0  2 digits  version (always 02)
//   pos  2  8 digits  seed, its 32-bit pattern
//   pos 10  1 digit   each of width, height                          (0..15)
//   pos 12  1 digit   each of horizontal and vertical symmetry chance (tenths, 0..10)
//   pos 14  1 digit   each of piece count min/max, piece size min/max, rotated pieces min/max
//   pos 20  1 digit   each of decoy chance and locked-cell chance     (tenths)
class LevelGeneratorParams {
public:
    static constexpr int32_t VERSION = 2;
    static constexpr size_t ID_LENGTH = 22;

    // Every field zero.
    LevelGeneratorParams() = default;

    // The values a designer starts from, with the given seed.
    static LevelGeneratorParams Defaults(int32_t seed);

    int32_t version() const { return VERSION; }

    int32_t GetSeed() const { return m_seed; }
    void SetSeed(int32_t seed) { m_seed = seed; }
    // Working grid before trimming.
    int32_t GetWidth() const { return m_width; }
    void SetWidth(int32_t width) { m_width = width; }
    int32_t GetHeight() const { return m_height; }
    void SetHeight(int32_t height) { m_height = height; }
    // Chances (0..1) of mirroring the board left to right and top to bottom.
    float GetHorizontalSymmetry() const { return m_horizontalSymmetry; }
    void SetHorizontalSymmetry(float chance) { m_horizontalSymmetry = chance; }
    float GetVerticalSymmetry() const { return m_verticalSymmetry; }
    void SetVerticalSymmetry(float chance) { m_verticalSymmetry = chance; }
    // Real pieces, inclusive bounds.
    int32_t GetPieceCountMin() const { return m_pieceCountMin; }
    void SetPieceCountMin(int32_t count) { m_pieceCountMin = count; }
    int32_t GetPieceCountMax() const { return m_pieceCountMax; }
    void SetPieceCountMax(int32_t count) { m_pieceCountMax = count; }
    // Tiles per piece, inclusive bounds.
    int32_t GetPieceSizeMin() const { return m_pieceSizeMin; }
    void SetPieceSizeMin(int32_t size) { m_pieceSizeMin = size; }
    int32_t GetPieceSizeMax() const { return m_pieceSizeMax; }
    void SetPieceSizeMax(int32_t size) { m_pieceSizeMax = size; }
    // Pieces shown turned in rotation levels; the upper bound comes out only when it equals the
    // lower one.
    int32_t GetRotatedPiecesMin() const { return m_rotatedPiecesMin; }
    void SetRotatedPiecesMin(int32_t count) { m_rotatedPiecesMin = count; }
    int32_t GetRotatedPiecesMax() const { return m_rotatedPiecesMax; }
    void SetRotatedPiecesMax(int32_t count) { m_rotatedPiecesMax = count; }
    // Chances (0..1) of a decoy piece and of a locked cell.
    float GetFakePiece() const { return m_fakePiece; }
    void SetFakePiece(float chance) { m_fakePiece = chance; }
    float GetLockedCells() const { return m_lockedCells; }
    void SetLockedCells(float chance) { m_lockedCells = chance; }
    // The mode the level is made for (rotation levels turn pieces). Not part of the identifier:
    // a level's mode is that of the world holding it.
    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode) { m_mode = mode; }

    // The level identifier: fields clamped to what their digits hold, chances in tenths
    // rounded halves to even, lower-case digits.
    std::string Serialize() const;
    // Takes every field from a level identifier (either case; anything after the 22nd
    // character ignored). The whole text is checked first: a text too short, with a character
    // that is not a hexadecimal digit, or of another version is refused with false, a warning,
    // and no field changed.
    bool Deserialize(std::string_view data);

    // 22 hexadecimal digits at least, the first two reading 02.
    static bool IsWellFormed(std::string_view data);

    bool operator==(const LevelGeneratorParams&) const = default;

private:
    int32_t m_seed = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    float m_horizontalSymmetry = 0.0f;
    float m_verticalSymmetry = 0.0f;
    int32_t m_pieceCountMin = 0;
    int32_t m_pieceCountMax = 0;
    int32_t m_pieceSizeMin = 0;
    int32_t m_pieceSizeMax = 0;
    int32_t m_rotatedPiecesMin = 0;
    int32_t m_rotatedPiecesMax = 0;
    float m_fakePiece = 0.0f;
    float m_lockedCells = 0.0f;
    Mode m_mode = Mode::BASIC;
};

}  // namespace tessel
