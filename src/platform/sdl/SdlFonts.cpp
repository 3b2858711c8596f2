/*
 * Turns logical face names into font files once, at construction, then serves opened fonts, icon
 * masks and text measurements from that result. The constructor runs the face table through
 * LocateFont and fills the gaps from fallbacks; after that the name-to-file map no longer changes.
 * Get is the one place fonts are opened, and Glyph and the SdlTextMetrics methods go through it,
 * so they share its cache. When a face can't be had, nothing throws: lookups give null, an empty
 * mask or an estimated size.
 */
#include "platform/sdl/SdlFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <cstdlib>

#include "engine/Log.h"

namespace platform {

const std::vector<FontFace>& GameFontFaces() {
    // Within a face the order of paths matters, as the first existing file wins. Title and Brand
    // read the same setting, so one override changes both. Fallbacks lead through TextBold to
    // Text, whose empty fallback ends the chain.
    static const std::vector<FontFace> FACES = {
        {"Text",
         "TESSEL_FONT_TEXT",
         "fonts-dejavu-core",
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
         ""},
        {"TextBold",
         "TESSEL_FONT_TEXT_BOLD",
         "fonts-dejavu-core",
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
         "Text"},
        {"Title",
         "TESSEL_FONT_TITLE",
         "fonts-comfortaa",
         {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
          "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"},
         "TextBold"},
        // The game's name, in its own face in every language.
        {"Brand",
         "TESSEL_FONT_TITLE",
         "fonts-comfortaa",
         {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
          "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"},
         "TextBold"},
        // Titles in Russian: the title face draws Cyrillic in handwritten forms ("д" as a "g").
        {"TitlePlain",
         "TESSEL_FONT_TITLE_PLAIN",
         "fonts-dejavu-extra",
         {"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
         "TextBold"},
        {"Icons",
         "TESSEL_FONT_ICONS",
         "fonts-font-awesome",
         {"/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
          "/usr/share/fonts-font-awesome/fonts/fontawesome-webfont.ttf",
          "/usr/share/fonts/opentype/font-awesome/FontAwesome.otf"},
         "Text"},
    };
    return FACES;
}

// The warning can be filled even when a path is returned: a setting that names a missing file is
// reported, yet the search goes on. Callers tell success by the returned path, not by an empty
// warning.
std::string LocateFont(const FontFace& face, const std::function<const char*(const char*)>& getenv,
                       const std::function<bool(const std::string&)>& exists,
                       std::string& warning) {
    warning.clear();
    // A variable set to an empty string counts as unset and gives no warning.
    if (const char* set = getenv(face.setting.c_str()); set && *set) {
        if (exists(set)) return set;
        warning = "The font file '" + std::string(set) + "' named by " + face.setting +
                  " does not exist; looking in the usual places";
    }
    for (const std::string& path : face.paths) {
        if (exists(path)) return path;
    }
    if (!warning.empty()) warning += ". ";
    warning += "No font found for the '" + face.name + "' text: install the Debian package " +
               face.package + " (apt-get install " + face.package + ") or set " + face.setting +
               " to a font file";
    return {};
}

namespace {
// stat follows symbolic links, so a link to a font file passes while a directory does not.
bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

SdlFonts::SdlFonts() {
    const auto env = [](const char* name) { return std::getenv(name); };
    std::map<std::string, std::string> fallbacks;
    for (const FontFace& face : GameFontFaces()) {
        std::string warning;
        const std::string path = LocateFont(face, env, FileExists, warning);
        if (!path.empty()) {
            m_paths[face.name] = path;
            // Here the face was found, so a warning can only concern an override that was passed
            // over.
            if (!warning.empty()) engine::Log::Warning(warning);
        } else {
            engine::Log::Error(warning);
            fallbacks[face.name] = face.fallback;
        }
    }
    // A missing face borrows its fallback's file, or any face that exists.
    for (const auto& [name, fallback] : fallbacks) {
        std::string f = fallback;
        // Walks the chain until it meets a face with a file. With Title and TextBold both missing,
        // f starts as TextBold, moves to Text and stops there if Text was found. The hop limit
        // ends the walk even if the table's fallbacks formed a loop.
        for (int hops = 0; hops < 4 && !f.empty() && !m_paths.count(f); ++hops) {
            for (const FontFace& face : GameFontFaces()) {
                if (face.name == f) f = face.fallback;
            }
        }
        if (auto it = m_paths.find(f); it != m_paths.end()) {
            m_paths[name] = it->second;
        } else if (!m_paths.empty()) {
            // The first entry in name order, which may be a face borrowed earlier in this loop.
            m_paths[name] = m_paths.begin()->second;
        }
    }
    if (m_paths.empty()) {
        engine::Log::Error("No fonts at all: text will not be drawn. Install fonts-dejavu-core");
    }
}

// Must run before TTF_Quit, since closing a font needs the library still up.
SdlFonts::~SdlFonts() {
    for (auto& [key, font] : m_open) {
        if (font) TTF_CloseFont(font);
    }
}

// The reference stays valid as long as this object does, because entries are added only in the
// constructor; NONE is static so that the empty answer can be a reference too.
const std::string& SdlFonts::PathOf(std::string_view face) const {
    static const std::string NONE;
    auto it = m_paths.find(face);
    if (it == m_paths.end()) it = m_paths.find("Text");
    return it == m_paths.end() ? NONE : it->second;
}

// The cache keeps ownership: callers must not close the font, nor hold it across a later Get,
// which may empty the cache and close every font in it.
TTF_Font* SdlFonts::Get(std::string_view face, int pixelSize) {
    if (pixelSize < 1 || !TTF_WasInit()) return nullptr;
    const std::string& path = PathOf(face);
    if (path.empty()) return nullptr;
    // Keyed by file rather than face name, so faces that resolve to the same file share one font
    // per size.
    auto key = std::make_pair(path, pixelSize);
    if (auto it = m_open.find(key); it != m_open.end()) return it->second;
    if (m_open.size() >= 96) {  // sizes come and go with animations; keep the set bounded
        for (auto& [k, font] : m_open) {
            if (font) TTF_CloseFont(font);
        }
        m_open.clear();
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        engine::Log::Error("Could not open the font '" + path + "': " + TTF_GetError());
    } else {
        // Drawn runs must match the measured advances, which do not kern.
        TTF_SetFontKerning(font, 0);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A failed open is stored as null too, so the same file and size is not retried or logged
    // again until the cache is emptied.
    m_open.emplace(key, font);
    return font;
}

// An empty mask, with no coverage, means the font or glyph was unavailable or a drawing step
// failed.
GlyphMask SdlFonts::Glyph(const std::string& face, char32_t codepoint, int pixelHeight) {
    GlyphMask mask;
    TTF_Font* font = Get(face, pixelHeight);
    if (!font || !TTF_GlyphIsProvided32(font, codepoint)) return mask;
    SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!glyph) return mask;
    // RGBA32 fixes the byte order as R, G, B, A on any machine, which the alpha lookup below
    // relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyph);
    if (!rgba) return mask;
    mask.width = rgba->w;
    mask.height = rgba->h;
    mask.coverage.resize(static_cast<size_t>(mask.width) * mask.height);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        // The glyph is drawn in plain white, so its shape is in the alpha byte: for x = 2 that is
        // byte 11 of the row. Source rows are stepped by pitch, which may include padding, while
        // the mask is packed at exactly width bytes per row.
        for (int x = 0; x < rgba->w; ++x)
            mask.coverage[static_cast<size_t>(y * mask.width + x)] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return mask;
}

float SdlTextMetrics::Advance(std::string_view font, float size, char32_t codepoint) {
    TTF_Font* f = m_fonts.Get(font, REFERENCE_SIZE);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (!f || TTF_GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        return size * 0.5f;  // no font: a plausible width so layouts still work
    }
    // Scales linearly from the reference size: an advance of 40 measured at 64 gives 20 for size
    // 32. Fractions are kept, so widths grow smoothly with size.
    return static_cast<float>(advance) * size / REFERENCE_SIZE;
}

float SdlTextMetrics::LineHeight(std::string_view font, float size) {
    TTF_Font* f = m_fonts.Get(font, REFERENCE_SIZE);
    // Without a font the estimates here and in Ascent are in proportion to size: size 20 gives a
    // line of 24 and an ascent of 18.
    return f ? static_cast<float>(TTF_FontLineSkip(f)) * size / REFERENCE_SIZE : size * 1.2f;
}

float SdlTextMetrics::Ascent(std::string_view font, float size) {
    TTF_Font* f = m_fonts.Get(font, REFERENCE_SIZE);
    return f ? static_cast<float>(TTF_FontAscent(f)) * size / REFERENCE_SIZE : size * 0.9f;
}

}  // namespace platform
