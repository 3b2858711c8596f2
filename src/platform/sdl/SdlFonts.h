#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/FrontEnd.h"
#include "platform/common/PictureRasteriser.h"

// SDL_ttf's own name for its font, declared here so this header needs no SDL header.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace platform {

// Where a logical face comes from: a setting (environment variable) that names a file, then the
// places the Debian package installs it.
struct FontFace {
    std::string name;     // "Text", "Title", "Icons", ...
    std::string setting;  // environment variable naming a file that overrides the search
    std::string package;  // the Debian package that installs it
    std::vector<std::string> paths;
    std::string fallback;  // the face used when none of this one's files exist; "" for none
};

// The game's faces: DejaVu for text in every language, Comfortaa for titles, Font Awesome for
// icons.
const std::vector<FontFace>& GameFontFaces();

// The file for a face, or "" when none is found; `warning` says why a setting was not used or
// which package is missing. `getenv` and `exists` are passed so tests can fake both.
std::string LocateFont(const FontFace& face, const std::function<const char*(const char*)>& getenv,
                       const std::function<bool(const std::string&)>& exists, std::string& warning);

// The faces opened with SDL_ttf, one TTF_Font per face and pixel size, opened on first use.
// Needs TTF_Init to have run (the owner does it); unknown face names use "Text".
class SdlFonts {
public:
    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // Null when no file exists for the face or its fallbacks.
    TTF_Font* Get(std::string_view face, int pixelSize);
    // The file a face resolved to ("" when none).
    const std::string& PathOf(std::string_view face) const;
    bool Any() const { return !m_paths.empty(); }

    // A glyph's coverage, for icon pictures.
    GlyphMask Glyph(const std::string& face, char32_t codepoint, int pixelHeight);

private:
    std::map<std::string, std::string, std::less<>> m_paths;  // face -> file
    std::map<std::pair<std::string, int>, TTF_Font*> m_open;
};

// Text sizes from the real faces: each face is measured at one reference size and scaled, so
// answers are in canvas units for any size.
class SdlTextMetrics final : public engine::ITextMetrics {
public:
    explicit SdlTextMetrics(SdlFonts& fonts) : m_fonts(fonts) {}
    float Advance(std::string_view font, float size, char32_t codepoint) override;
    float LineHeight(std::string_view font, float size) override;
    float Ascent(std::string_view font, float size) override;

    static constexpr int REFERENCE_SIZE = 64;

private:
    SdlFonts& m_fonts;
};

}  // namespace platform
