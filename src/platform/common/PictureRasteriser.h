#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "engine/Math.h"

namespace platform {

// Straight (not premultiplied) RGBA pixels, rows from the top.
struct Bitmap {
    int width = 0;
    int height = 0;
    float scale = 1.0f;  // pixels per canvas unit it was drawn at
    std::vector<engine::Color32> pixels;

    engine::Color32 At(int x, int y) const { return pixels[Index(x, y)]; }
    engine::Color32& At(int x, int y) { return pixels[Index(x, y)]; }
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    }
};

// An 8-bit coverage mask of one glyph, rows from the top.
struct GlyphMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

// Renders a glyph of a logical face ("Icons", "Text", ...) about `pixelHeight` tall; an empty
// mask when the face or glyph is missing. The SDL front end answers with SDL_ttf; tests fake it.
using GlyphSource =
    std::function<GlyphMask(const std::string& font, char32_t codepoint, int pixelHeight)>;

// How a procedural picture looks, read from its atlas definition:
//   "shape": "hexagon" | "roundedRect" | "circle" | "star" | "glyph"
//   "size": [w, h]            natural size in canvas units
//   "fill": "#RRGGBBAA"       inside colour
//   "border": "#RRGGBBAA", "borderWidth": 4
//   "shading": 0..1           top lighter, bottom darker
//   "softEdge": 0..1          the fill fades out towards the outline over this share of the
//                              shape's half size (1: a glow, bright only in the middle)
//   "inset": 3                shape drawn this far inside the picture's box
//   "radius": 24              roundedRect corners
//   "points": 5, "innerRatio": 0.45   star
//   "font": "Icons", "glyph": "\uf053", "glyphColor", "glyphScale": 0.6   a glyph (alone for
//                              "glyph", or drawn over the shape for the others)
//   "underlay": "#RRGGBBAA", "underlayRect": [x0, y0, x1, y1]   a rectangle (shares of the
//                              box, from the top left) filled under a glyph, so the gaps a
//                              glyph leaves inside itself (a gift's ribbon) are not holes
//   "text": "EN"               a few letters side by side over the shape, in "font" (for
//                              badges), coloured and sized like the glyph
// Flags: the fill may be split into bands, with a diamond and a disc laid over it:
//   "bands": ["#000000FF", "#DD0000FF", "#FFCE00FF"]   equal stripes, top to bottom
//   "bandWeights": [1, 2, 1]   relative stripe widths; "verticalBands": true  left to right
//   "diamond": "#FEDF00FF", "diamondScale": 0.8        a rhombus touching the box's middles
//   "disc": "#002776FF", "discScale": 0.5              a circle, diameter x the shorter side
struct ShapeSpec {
    enum class Kind { HEXAGON, ROUNDED_RECT, CIRCLE, STAR, GLYPH };
    Kind kind = Kind::ROUNDED_RECT;
    engine::Vector2 size{64, 64};
    engine::Color fill = engine::Color::White();
    engine::Color border = engine::Color::Clear();
    float borderWidth = 0.0f;
    float shading = 0.0f;
    float softEdge = 0.0f;
    float inset = 0.0f;
    float radius = 0.0f;
    int points = 5;
    float innerRatio = 0.45f;
    std::string font = "Icons";
    char32_t glyph = 0;
    engine::Color glyphColor = engine::Color::White();
    float glyphScale = 0.6f;
    engine::Color underlay = engine::Color::Clear();
    float underlayRect[4] = {0, 0, 0, 0};
    std::string text;
    std::vector<engine::Color> bands;
    std::vector<float> bandWeights;
    bool verticalBands = false;
    engine::Color diamond = engine::Color::Clear();
    float diamondScale = 0.8f;
    engine::Color disc = engine::Color::Clear();
    float discScale = 0.5f;
};

// The spec of a shape definition; false, with `error` set, when the definition names no known
// shape or a size that cannot be drawn.
bool ReadShapeSpec(const engine::Json& definition, ShapeSpec& spec, std::string& error);

// Draws the shape at `scale` pixels per canvas unit (at least one pixel each way), anti-aliased
// by 4 x 4 supersampling. Transparent pixels keep the nearest colour so filtering leaves no
// dark fringe. A picture that would come out wider or taller than MAX_BITMAP_SIDE pixels is
// drawn at the smaller scale that fits (Bitmap::scale says which).
constexpr int MAX_BITMAP_SIDE = 4096;
Bitmap RasteriseShape(const ShapeSpec& spec, float scale, const GlyphSource& glyphs = nullptr);

// The first code point of UTF-8 text, or 0.
char32_t FirstCodepoint(const std::string& utf8);

}  // namespace platform
