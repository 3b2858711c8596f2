/*
 * Loads font files into shared faces and answers measuring and drawing requests from them through
 * stb_truetype. Lengths go from font units to 1/64 pixels in integer arithmetic and only then to
 * whole pixels, while glyph bitmaps use the library's float scale. The text metrics on top measure
 * at one fixed size and scale the result linearly. Faces are loaded first, then the fallbacks fill
 * the names still empty, and lookups follow.
 */
#include "platform/common/StbFonts.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform {

// The font info keeps pointers into `bytes`, so the two live and die together and `bytes` must not
// change once the font is initialised.
struct StbFonts::Face {
    std::string bytes;
    stbtt_fontinfo info{};
    int ascender = 0, descender = 0, lineGap = 0;

    int unitsPerEm = 2048;

    float Scale(int pixelSize) const {
        return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    }
    // A length in font units at `pixelSize`, in 1/64 pixels, rounded as FreeType's fixed-point
    // scaling rounds it (so a value on a half pixel goes the same way as on the desktop).
    int64_t Scaled64(int units, int pixelSize) const {
        // The scale is 16.16 fixed point, rounded to nearest. At 64 pixels and 2048 units per em
        // it is 131072, so 1024 units give 2048, which is 32 pixels. Negative products are rounded
        // by magnitude, since a plain shift would round them differently from positive ones.
        const int64_t scale =
            ((static_cast<int64_t>(pixelSize) * 64 << 16) + unitsPerEm / 2) / unitsPerEm;
        const int64_t product = static_cast<int64_t>(units) * scale;
        return product >= 0 ? (product + 0x8000) >> 16 : -((-product + 0x8000) >> 16);
    }
};

namespace {
// Halves go up: 96 (1.5 pixels) gives 2, 95 gives 1.
int RoundPixels(int64_t v64) {
    return static_cast<int>((v64 + 32) >> 6);
}
// Any fraction goes up: 65 gives 2, while 64 stays 1.
int CeilPixels(int64_t v64) {
    return static_cast<int>((v64 + 63) >> 6);
}
}  // namespace

StbFonts::StbFonts() = default;
StbFonts::~StbFonts() = default;

// A failed load leaves the map as it was, so a face loaded earlier under that name stays in use.
bool StbFonts::Load(const std::string& face, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto loaded = std::make_shared<Face>();
    loaded->bytes = text.str();
    const auto* data = reinterpret_cast<const unsigned char*>(loaded->bytes.data());
    // A font file begins with a 12-byte header, so anything shorter is turned away before the
    // library reads it.
    const int offset = loaded->bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    if (!in || offset < 0 || !stbtt_InitFont(&loaded->info, data, offset)) {
        engine::Log::Error("The font file '" + file + "' for the '" + face +
                           "' text is missing or not a font");
        return false;
    }
    stbtt_GetFontVMetrics(&loaded->info, &loaded->ascender, &loaded->descender, &loaded->lineGap);
    // The scale for an em of one pixel is one over the units per em; rounding the inverse removes
    // the float error.
    loaded->unitsPerEm =
        static_cast<int>(std::lround(1.0 / stbtt_ScaleForMappingEmToPixels(&loaded->info, 1.0f)));
    m_faces[face] = std::move(loaded);
    return true;
}

void StbFonts::ApplyFallbacks() {
    if (m_faces.empty()) return;
    // The desktop's chain: bold text falls back to text, titles to bold text, icons to text.
    const std::pair<const char*, const char*> FALLBACKS[] = {
        {"Text", ""}, {"TextBold", "Text"}, {"Title", "TextBold"}, {"Icons", "Text"}};
    // The order matters: each name is filled before a later one borrows from it, so with only Text
    // loaded, Title gets it by way of TextBold. When the named fallback is absent too, the first
    // loaded face in name order serves.
    for (const auto& [face, fallback] : FALLBACKS) {
        if (m_faces.count(face)) continue;
        if (auto it = m_faces.find(fallback); it != m_faces.end()) {
            m_faces[face] = it->second;
        } else {
            m_faces[face] = m_faces.begin()->second;
        }
    }
}

const StbFonts::Face* StbFonts::Find(std::string_view face) const {
    auto it = m_faces.find(face);
    // An unknown name is read as Text, so null means that neither is there.
    if (it == m_faces.end()) it = m_faces.find("Text");
    return it == m_faces.end() ? nullptr : it->second.get();
}

bool StbFonts::HasGlyph(std::string_view face, char32_t codepoint) const {
    const Face* f = Find(face);
    return f && stbtt_FindGlyphIndex(&f->info, static_cast<int>(codepoint)) != 0;
}

bool StbFonts::Advance(std::string_view face, int pixelSize, char32_t codepoint,
                       int& advance) const {
    const Face* f = Find(face);
    if (!f || pixelSize < 1) return false;
    // A character the font lacks yields glyph 0, which is still measured, so it takes up the width
    // of the font's missing-glyph shape although Glyph draws nothing for it.
    const int glyph = stbtt_FindGlyphIndex(&f->info, static_cast<int>(codepoint));
    int width = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&f->info, glyph, &width, &lsb);
    // Hinted advances are whole pixels.
    advance = RoundPixels(f->Scaled64(width, pixelSize));
    return true;
}

bool StbFonts::LineSkip(std::string_view face, int pixelSize, int& skip) const {
    const Face* f = Find(face);
    if (!f || pixelSize < 1) return false;
    // The descender is negative below the baseline, so subtracting it adds its depth. The sum is
    // rounded up once, not part by part.
    skip = CeilPixels(f->Scaled64(f->ascender - f->descender + f->lineGap, pixelSize));
    return true;
}

bool StbFonts::Ascent(std::string_view face, int pixelSize, int& ascent) const {
    const Face* f = Find(face);
    if (!f || pixelSize < 1) return false;
    ascent = CeilPixels(f->Scaled64(f->ascender, pixelSize));
    return true;
}

GlyphMask StbFonts::Glyph(std::string_view face, char32_t codepoint, int pixelSize, int* left,
                          int* top) const {
    GlyphMask mask;
    const Face* f = Find(face);
    if (!f || pixelSize < 1) return mask;
    const int glyph = stbtt_FindGlyphIndex(&f->info, static_cast<int>(codepoint));
    if (glyph == 0) return mask;
    const float scale = f->Scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&f->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return mask;  // a space
    mask.width = x1 - x0;
    mask.height = y1 - y0;
    mask.coverage.assign(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height), 0);
    stbtt_MakeGlyphBitmap(&f->info, mask.coverage.data(), mask.width, mask.height, mask.width,
                          scale, scale, glyph);
    // The library's y axis points down, so a box starting at -40 has its top 40 above the
    // baseline. Both outputs stay untouched when the mask is empty.
    if (left) *left = x0;
    if (top) *top = -y0;
    return mask;
}

GlyphMask StbFonts::PictureGlyph(const std::string& face, char32_t codepoint, int pixelSize) const {
    // The rasteriser uses only the inked part, so the tight box serves.
    return Glyph(face, codepoint, pixelSize);
}

// An advance of 35 at the reference size becomes 17.5 at size 32; the result is not rounded again.
// Without a font, a fixed share of the size stands in, so layout still gets a width.
float StbTextMetrics::Advance(std::string_view font, float size, char32_t codepoint) {
    int advance = 0;
    if (!m_fonts.Advance(font, REFERENCE_SIZE, codepoint, advance)) return size * 0.5f;
    return static_cast<float>(advance) * size / REFERENCE_SIZE;
}

float StbTextMetrics::LineHeight(std::string_view font, float size) {
    int skip = 0;
    if (!m_fonts.LineSkip(font, REFERENCE_SIZE, skip)) return size * 1.2f;
    return static_cast<float>(skip) * size / REFERENCE_SIZE;
}

float StbTextMetrics::Ascent(std::string_view font, float size) {
    int ascent = 0;
    if (!m_fonts.Ascent(font, REFERENCE_SIZE, ascent)) return size * 0.9f;
    return static_cast<float>(ascent) * size / REFERENCE_SIZE;
}

}  // namespace platform
