/*
 * Converts generation parameters to and from their fixed-position text. Serialize appends the
 * digits in order while Deserialize reads them by index, so a change to either layout must be made
 * in both. The text is coarser than the fields: a width of 20 is written as f and comes back as
 * 15.
 */
#include "generator/LevelGeneratorParams.h"

#include <algorithm>

#include "engine/Log.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace tessel {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A chance as tenths, 0..10; not-a-number counts as 0.
int Tenths(float chance) {
    // The comparison is false for not-a-number, so the integer cast never sees one. A chance of
    // 0.25 scales to 2.5 and rounds to 2.
    const float clamped = chance >= 0.0f ? std::min(chance, 1.0f) : 0.0f;
    return static_cast<int>(Utils::RoundHalfToEven(clamped * 10.0f));
}

int Digit(int32_t value) {
    return std::clamp(value, 0, 15);
}
}  // namespace

LevelGeneratorParams LevelGeneratorParams::Defaults(int32_t seed) {
    LevelGeneratorParams p;
    p.m_seed = seed;
    p.m_width = 9;
    p.m_height = 7;
    p.m_horizontalSymmetry = 0.5f;
    p.m_verticalSymmetry = 0.2f;
    p.m_pieceCountMin = 4;
    p.m_pieceCountMax = 5;
    p.m_pieceSizeMin = 2;
    p.m_pieceSizeMax = 6;
    p.m_rotatedPiecesMin = 1;
    p.m_rotatedPiecesMax = 1;
    p.m_fakePiece = 0.2f;
    p.m_lockedCells = 0.5f;
    return p;
}

// Defaults with seed 1 give 02, 00000001, then 97 52 4526 11 25: size, symmetry, piece ranges,
// rotated pieces, chances.
std::string LevelGeneratorParams::Serialize() const {
    std::string id = Format("{0:x2}", VERSION);
    id += Format("{0:x8}", m_seed);
    for (const int32_t value : {m_width, m_height})
        id += Format("{0:x1}", Digit(value));
    for (const float chance : {m_horizontalSymmetry, m_verticalSymmetry})
        id += Format("{0:x1}", Tenths(chance));
    for (const int32_t value : {m_pieceCountMin, m_pieceCountMax, m_pieceSizeMin, m_pieceSizeMax,
                                m_rotatedPiecesMin, m_rotatedPiecesMax})
        id += Format("{0:x1}", Digit(value));
    for (const float chance : {m_fakePiece, m_lockedCells})
        id += Format("{0:x1}", Tenths(chance));
    return id;
}

bool LevelGeneratorParams::IsWellFormed(std::string_view data) {
    if (data.size() < ID_LENGTH) return false;
    for (size_t i = 0; i < ID_LENGTH; ++i) {
        if (HexValue(data[i]) < 0) return false;
    }
    return HexValue(data[0]) * 16 + HexValue(data[1]) == VERSION;
}

bool LevelGeneratorParams::Deserialize(std::string_view data) {
    // An empty text is refused without a warning, unlike a malformed one.
    if (data.empty()) return false;
    // Checked whole before any field changes, so a bad identifier leaves the fields alone.
    bool digits = data.size() >= ID_LENGTH;
    // The flag starts false for a short text, which keeps the loop and the version test from
    // reading past its end.
    for (size_t i = 0; digits && i < ID_LENGTH; ++i)
        digits = HexValue(data[i]) >= 0;
    if (digits && HexValue(data[0]) * 16 + HexValue(data[1]) != VERSION) {
        engine::Log::Warning("Unsupported level generator params version");
        return false;
    }
    if (!digits) {
        engine::Log::Warning(Format("Malformed level identifier '{0}'", data));
        return false;
    }
    // Gathered unsigned because eight digits can exceed the signed range: ffffffff becomes -1 in
    // the cast below.
    uint32_t seed = 0;
    for (size_t i = 2; i < 10; ++i)
        seed = seed * 16u + static_cast<uint32_t>(HexValue(data[i]));
    auto at = [&](size_t i) { return HexValue(data[i]); };
    auto chance = [&](size_t i) { return static_cast<float>(at(i)) / 10.0f; };
    // From here nothing can fail. m_mode keeps its value, as no digit holds it, so the caller sets
    // it separately.
    m_seed = static_cast<int32_t>(seed);
    m_width = at(10);
    m_height = at(11);
    m_horizontalSymmetry = chance(12);
    m_verticalSymmetry = chance(13);
    m_pieceCountMin = at(14);
    m_pieceCountMax = at(15);
    m_pieceSizeMin = at(16);
    m_pieceSizeMax = at(17);
    m_rotatedPiecesMin = at(18);
    m_rotatedPiecesMax = at(19);
    m_fakePiece = chance(20);
    m_lockedCells = chance(21);
    return true;
}

}  // namespace tessel
