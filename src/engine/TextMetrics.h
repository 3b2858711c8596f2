#pragma once

#include <cstdint>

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
    static bool IsWide(char32_t codepoint);

private:
    static inline ITextMetrics* s_installed = nullptr;
    static inline uint32_t s_generation = 1;
};

}  // namespace engine
