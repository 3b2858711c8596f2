#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FrontEnd.h"
#include "platform/common/PictureRasteriser.h"

namespace platform {

// The game's faces read with stb_truetype, for front ends without SDL_ttf (the browser). The
// numbers follow SDL_ttf's with light hinting at the same pixel size (whole-pixel advances,
// line skip and ascent rounded up), so a label measures the same here as on the desktop and a
// text that fits there fits here.
class StbFonts {
public:
    StbFonts();
    ~StbFonts();
    StbFonts(const StbFonts&) = delete;
    StbFonts& operator=(const StbFonts&) = delete;

    // Reads a face's file ("Text", "TextBold", "Title", "Icons"); false, with the reason logged,
    // when it is missing or not a font.
    bool Load(const std::string& face, const std::string& file);
    // Faces not loaded borrow a fallback's font, as on the desktop.
    void ApplyFallbacks();
    bool Any() const { return !m_faces.empty(); }

    // At `pixelSize` pixels per em; false when there is no font.
    bool Advance(std::string_view face, int pixelSize, char32_t codepoint, int& advance) const;
    bool LineSkip(std::string_view face, int pixelSize, int& skip) const;
    bool Ascent(std::string_view face, int pixelSize, int& ascent) const;
    bool HasGlyph(std::string_view face, char32_t codepoint) const;

    // A glyph's coverage; `left` and `top` place its box from the pen position on the baseline
    // (top is how far the box's top is above the baseline).
    GlyphMask Glyph(std::string_view face, char32_t codepoint, int pixelSize, int* left = nullptr,
                    int* top = nullptr) const;
    // A glyph the size the rasteriser asks for (its box as SDL_ttf renders one: line-tall).
    GlyphMask PictureGlyph(const std::string& face, char32_t codepoint, int pixelSize) const;

private:
    struct Face;
    const Face* Find(std::string_view face) const;
    std::map<std::string, std::shared_ptr<Face>, std::less<>> m_faces;
};

// The engine's text sizes from StbFonts, measured at one reference size and scaled, as the
// desktop's are.
class StbTextMetrics final : public engine::ITextMetrics {
public:
    explicit StbTextMetrics(const StbFonts& fonts) : m_fonts(fonts) {}
    float Advance(std::string_view font, float size, char32_t codepoint) override;
    float LineHeight(std::string_view font, float size) override;
    float Ascent(std::string_view font, float size) override;

    static constexpr int REFERENCE_SIZE = 64;

private:
    const StbFonts& m_fonts;
};

}  // namespace platform
