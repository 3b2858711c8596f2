/*
 * Answers text measuring calls from the installed metrics object, or from fixed shares of the font
 * size when there is none. Face replacements sit in a shared map, and one shared counter moves
 * when either the metrics or the replacements change.
 */
#include "engine/TextMetrics.h"

namespace engine {

bool TextMetrics::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

float FixedTextMetrics::Advance(std::string_view, float size, char32_t codepoint) {
    return (TextMetrics::IsWide(codepoint) ? 1.0f : 0.5f) * size;
}

float FixedTextMetrics::LineHeight(std::string_view, float size) {
    return 1.2f * size;
}

float FixedTextMetrics::Ascent(std::string_view, float size) {
    return 0.8f * size;
}

ITextMetrics& TextMetrics::Get() {
    static FixedTextMetrics fallback;
    return s_installed ? *s_installed : fallback;
}

void TextMetrics::SetFaceFor(const std::string& face, const std::string& replacement) {
    const auto it = s_faces.find(face);
    if (replacement.empty() || replacement == face) {
        // A call that alters nothing returns before the counter moves, so cached layouts stay
        // valid.
        if (it == s_faces.end()) return;
        s_faces.erase(it);
    } else {
        if (it != s_faces.end() && it->second == replacement) return;
        s_faces[face] = replacement;
    }
    ++s_generation;
}

// Follows one step only: with A mapped to B and B to C, A gives B. The result may refer to the
// argument itself, so the argument must outlive it.
const std::string& TextMetrics::Face(const std::string& face) {
    const auto it = s_faces.find(face);
    return it == s_faces.end() ? face : it->second;
}

void TextMetrics::Install(ITextMetrics* metrics) {
    s_installed = metrics;
    ++s_generation;
}

}  // namespace engine
