#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/FrontEnd.h"

namespace engine {

// Font-independent sizes: every code point advances half the font size, wide ones (CJK,
// full-width forms, emoji) a whole size; a line is 1.2 sizes high with the baseline 0.8 sizes
// below its top. The headless front end uses it so layouts match on every machine, and the
// engine falls back on it when a front end brings no metrics.
class FixedTextMetrics final : public ITextMetrics {
public:
    float Advance(std::string_view font, float size, char32_t codepoint) override;
    float LineHeight(std::string_view font, float size) override;
    float Ascent(std::string_view font, float size) override;
};

// Where labels get their text sizes: the front end's metrics, installed by the engine.
class TextMetrics {
public:
    static ITextMetrics& Get();
    // Null restores the fixed metrics. Every install changes the generation, so cached layouts
    // know to measure again.
    static void Install(ITextMetrics* metrics);
    static uint32_t Generation() { return s_generation; }
    // A face drawn in another's place (a language whose letters a face draws oddly); an empty
    // replacement ends it. Changing it changes the generation too.
    static void SetFaceFor(const std::string& face, const std::string& replacement);
    // The face labels measure and draw with for the face they name.
    static const std::string& Face(const std::string& face);
    static bool IsWide(char32_t codepoint);

private:
    static inline ITextMetrics* s_installed = nullptr;
    static inline uint32_t s_generation = 1;
    static inline std::map<std::string, std::string, std::less<>> s_faces;
};

}  // namespace engine
