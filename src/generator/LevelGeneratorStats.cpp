/*
 * Turns the record of the last generation into label and value texts for display. Lines pairs each
 * name in FIELD_NAMES with the value at the same position, passing the name through
 * ToSentenceCase.
 */
#include "generator/LevelGeneratorStats.h"

#include "util/Format.h"

namespace tessel {

namespace {
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
}  // namespace

std::vector<std::pair<std::string, std::string>> LevelGeneratorStats::Lines() const {
    // The order must follow FIELD_NAMES, as the two lists are joined by index alone. A missing
    // value would still compile and leave an empty text at the end.
    const std::array<std::string, FIELD_NAMES.size()> values = {
        Format("{0}", duration),           Format("{0}", iterations),
        Format("{0}", boardWidth),         Format("{0}", boadrHeight),
        Format("{0}", playbleCellCount),   Format("{0}", dilationSeedIndex),
        Format("{0}", islandCount),        Format("{0}", lockedTileCount),
        Format("{0}", horizontalSymmetry), Format("{0}", verticalSymmetry),
        Format("{0}", pieceCount),         Format("{0}", pieceSizeMin),
        Format("{0}", pieceSizeMax),       Format("{0}", fakePieceCount),
        Format("{0}", rotatedPieceCount)};
    std::vector<std::pair<std::string, std::string>> lines;
    lines.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        lines.emplace_back(ToSentenceCase(FIELD_NAMES[i]), values[i]);
    return lines;
}

// Works on ASCII letters only. "pieceSizeMin" first becomes "PieceSizeMin"; then "eS" turns into
// "e s" and "eM" into "e m", giving "Piece size min".
std::string LevelGeneratorStats::ToSentenceCase(std::string_view name) {
    std::string out(name);
    if (out.empty()) return out;
    if (IsLower(out[0])) out[0] = static_cast<char>(out[0] - 'a' + 'A');
    // Matches of a lower-case letter then an upper-case one, left to right, never overlapping.
    std::string result;
    result.reserve(out.size() + 8);
    for (size_t i = 0; i < out.size(); ++i) {
        if (i + 1 < out.size() && IsLower(out[i]) && IsUpper(out[i + 1])) {
            result += out[i];
            result += ' ';
            result += static_cast<char>(out[i + 1] - 'A' + 'a');
            // The upper-case letter was written with its pair, so it is skipped.
            ++i;
        } else {
            result += out[i];
        }
    }
    return result;
}

}  // namespace tessel
