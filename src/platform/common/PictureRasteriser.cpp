/*
 * Turns a JSON picture definition into RGBA pixels in two stages: ReadShapeSpec checks and clamps
 * the definition into a ShapeSpec, and RasteriseShape draws that spec at a given scale. Shapes are
 * signed distances from a point to the outline, negative inside, measured in output pixels around
 * the box's centre with y running down. Sampling that distance decides between border, fill and
 * soft edge. The underlay, the single glyph and the text letters are then laid on in that order,
 * the last two from masks the caller's GlyphSource supplies. The drawing code relies on the ranges
 * ReadShapeSpec enforces, such as an inset that leaves some shape to draw.
 */
#include "platform/common/PictureRasteriser.h"
#include "engine/Json.h"

#include <algorithm>
#include <cmath>

namespace platform {

using engine::Color;
using engine::Color32;
using engine::Vector2;

char32_t FirstCodepoint(const std::string& utf8);

namespace {

// RasteriseShape divides its alpha sum by the square of this, so another value changes smoothness
// and cost but not opacity.
constexpr int SUBSAMPLES = 4;  // per axis

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Lighter at the top, darker at the bottom; `t` runs 0 (top) to 1 (bottom).
Color Shade(Color c, float shading, float t) {
    if (shading <= 0.0f) return c;
    // Both targets carry the colour's own alpha, so shading changes brightness and leaves opacity
    // alone.
    const Color white{1, 1, 1, c.a};
    const Color black{0, 0, 0, c.a};
    // With shading 1 the very top is mixed with 35% white, the middle (t = 0.5) is unchanged and
    // the very bottom is mixed with 30% black.
    return t < 0.5f ? Lerp(c, white, shading * 0.35f * (1.0f - 2.0f * t))
                    : Lerp(c, black, shading * 0.3f * (2.0f * t - 1.0f));
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.SqrLength();
    // Clamping t keeps the nearest point on the segment instead of its endless line. Two equal end
    // points would divide by zero, so t = 0 measures to `a`.
    const float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

// Signed distance to a polygon (negative inside), any winding, convex or not.
float PolygonDistance(Vector2 p, const std::vector<Vector2>& poly) {
    float d = 1e30f;
    bool inside = false;
    // `j` trails `i` by one and starts at the last vertex, which brings in the closing edge. An
    // empty polygon skips the loop and counts as far outside.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        d = std::min(d, SegmentDistance(p, poly[j], poly[i]));
        const Vector2 a = poly[j], b = poly[i];
        // Even-odd test: an edge crossed by a ray running right from `p` flips `inside`. Comparing
        // both ends with the same strict test counts a vertex shared by two edges correctly and
        // skips level edges, so the division never sees b.y equal to a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside ? -d : d;
}

// Flat-topped hexagon touching all four sides of a w x h box: corners left and right on the
// middle line, flat edges along the top and bottom.
std::vector<Vector2> Hexagon(float w, float h) {
    // The quarter width sets the ends of the flat edges: a box 100 wide has side corners at -50
    // and 50 and flat edges from -25 to 25.
    const float hw = w * 0.5f, hh = h * 0.5f, qw = w * 0.25f;
    return {{hw, 0}, {qw, hh}, {-qw, hh}, {-hw, 0}, {-qw, -hh}, {qw, -hh}};
}

// Builds 2n vertices, PI / n apart, that alternate between the outer and inner radius. The outer
// radius comes from the shorter side, so a star in an oblong box is not stretched.
std::vector<Vector2> Star(float w, float h, int points, float innerRatio) {
    std::vector<Vector2> poly;
    const float outer = std::min(w, h) * 0.5f;
    const float inner = outer * innerRatio;
    const int n = std::max(3, points);
    for (int i = 0; i < 2 * n; ++i) {
        // The first point is straight up (negative y: rows run downwards here).
        const float angle = -engine::PI * 0.5f + engine::PI * static_cast<float>(i) / n;
        const float r = (i % 2 == 0) ? outer : inner;
        poly.push_back({std::cos(angle) * r, std::sin(angle) * r});
    }
    // The star's points reach the top; centre its height in the box.
    float top = 1e30f, bottom = -1e30f;
    for (const Vector2& v : poly) {
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
    }
    // A five-pointed star of outer radius 50 and the default inner ratio spans about -50 to 40.5,
    // so it moves down by about 4.8.
    const float shift = -(top + bottom) * 0.5f;
    for (Vector2& v : poly)
        v.y += shift;
    return poly;
}

float RoundedRectDistance(Vector2 p, float hw, float hh, float r) {
    // Half the shorter side is the largest radius that fits; a larger one would turn the straight
    // sides negative. At the limit the shorter sides become full half circles.
    r = std::clamp(r, 0.0f, std::min(hw, hh));
    const float qx = std::abs(p.x) - (hw - r);
    const float qy = std::abs(p.y) - (hh - r);
    const float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Length();
    // `outside` measures from the inner box whose corners are the arc centres, and the `min` term
    // gives the depth for points within it. With hw = hh = 50 and r = 10 the centre has qx = qy =
    // -40, which gives 0 - 40 - 10 = -50.
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float EllipseDistance(Vector2 p, float hw, float hh) {
    const float m = std::min(hw, hh);
    if (m <= 0) return 1e30f;
    // Exact for a circle. For a stretched ellipse the sign still tells inside from outside, but
    // the size is an approximation scaled by the shorter half axis.
    return (Vector2(p.x / hw, p.y / hh).Length() - 1.0f) * m;
}

// Bilinear sample of a mask, 0 outside.
float SampleMask(const GlyphMask& mask, float x, float y) {
    auto at = [&](int ix, int iy) -> float {
        if (ix < 0 || iy < 0 || ix >= mask.width || iy >= mask.height) return 0.0f;
        return mask.coverage[static_cast<size_t>(iy) * static_cast<size_t>(mask.width) +
                             static_cast<size_t>(ix)] /
               255.0f;
    };
    // Mask pixels have their centres at half coordinates: x = 0.5 reads column 0 alone, and x =
    // 1.0 averages columns 0 and 1.
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    return (at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx) * (1 - ty) +
           (at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx) * ty;
}

// Lays the glyph's inked part, scaled to fit `box` pixels, centred on `centre`, over the bitmap.
void DrawGlyph(Bitmap& bmp, const GlyphMask& mask, Vector2 centre, float box, Color color) {
    // The bounds start inside out, so a mask without any ink leaves x1 at -1 and nothing is drawn.
    int x0 = mask.width, y0 = mask.height, x1 = -1, y1 = -1;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (mask.coverage[static_cast<size_t>(y * mask.width + x)] == 0) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return;
    const float inkW = static_cast<float>(x1 - x0 + 1), inkH = static_cast<float>(y1 - y0 + 1);
    // The longer side of the ink fills the box and the proportions are kept: ink of 20 x 40 in a
    // box of 60 gives k = 1.5 and a glyph of 30 x 60.
    const float k = box / std::max(inkW, inkH);  // output pixels per mask pixel
    const float outW = inkW * k, outH = inkH * k;
    const float left = centre.x - outW * 0.5f, top = centre.y - outH * 0.5f;
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            // Goes backwards from each output pixel's centre to a mask position, so enlarging a
            // glyph leaves no gaps.
            const float mx = x0 + (x + 0.5f - left) / k, my = y0 + (y + 0.5f - top) / k;
            const float a = SampleMask(mask, mx, my) * color.a;
            // Besides saving work, this keeps `oa` above zero for the division in `mix`.
            if (a <= 0.0f) continue;
            Color32& dst = bmp.At(x, y);
            const float da = dst.a / 255.0f;
            const float oa = a + da * (1 - a);
            // Source-over blending for straight alpha: each colour is weighted by its share of the
            // result, then divided by the total. Over a fully transparent pixel da is 0 and oa
            // equals a, so the source colour comes through unmixed.
            auto mix = [&](float src, uint8_t d) {
                const float v = (src * a + d / 255.0f * da * (1 - a)) / oa;
                return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            dst = {mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b),
                   static_cast<uint8_t>(std::lround(oa * 255.0f))};
        }
    }
}

// The flag pattern's colour at a point of the shape's box (centred, pixels), before shading.
Color PatternColor(const ShapeSpec& spec, Vector2 p, float hw, float hh) {
    // Later layers win: bands replace the fill, the diamond covers the bands and the disc covers
    // both. An alpha of zero means the diamond or disc is absent.
    Color c = spec.fill;
    if (!spec.bands.empty()) {
        const float t = spec.verticalBands ? (p.x + hw) / (2 * hw) : (p.y + hh) / (2 * hh);
        float total = 0.0f;
        for (size_t i = 0; i < spec.bands.size(); ++i)
            total += i < spec.bandWeights.size() ? spec.bandWeights[i] : 1.0f;
        float edge = 0.0f;
        // The last band is the fallback for when rounding leaves the final `edge` just short of
        // `t`.
        c = spec.bands.back();
        for (size_t i = 0; i < spec.bands.size(); ++i) {
            // Weights 1, 2, 1 give edges at 0.25, 0.75 and 1, so t = 0.5 falls in the second band.
            // A band without a weight counts as 1, here as in `total`.
            edge += (i < spec.bandWeights.size() ? spec.bandWeights[i] : 1.0f) / total;
            if (t < edge) {
                c = spec.bands[i];
                break;
            }
        }
    }
    if (spec.diamond.a > 0.0f &&
        std::abs(p.x) / (hw * spec.diamondScale) + std::abs(p.y) / (hh * spec.diamondScale) < 1.0f)
        c = spec.diamond;
    if (spec.disc.a > 0.0f) {
        const float r = std::min(hw, hh) * spec.discScale;
        if (p.x * p.x + p.y * p.y < r * r) c = spec.disc;
    }
    return c;
}

// Code points of UTF-8 text.
std::vector<char32_t> Codepoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        // A sequence cut short by the end of the text decodes to 0 and is dropped. `i` still
        // advances by at least one, so the loop ends.
        if (const char32_t cp = FirstCodepoint(s.substr(i, n))) out.push_back(cp);
        i += n;
    }
    return out;
}

// The match is exact, including case, and `kind` keeps its value when no name fits.
bool ReadKind(const std::string& name, ShapeSpec::Kind& kind) {
    static const std::pair<const char*, ShapeSpec::Kind> NAMES[] = {
        {"hexagon", ShapeSpec::Kind::HEXAGON},
        {"roundedRect", ShapeSpec::Kind::ROUNDED_RECT},
        {"circle", ShapeSpec::Kind::CIRCLE},
        {"star", ShapeSpec::Kind::STAR},
        {"glyph", ShapeSpec::Kind::GLYPH}};
    for (const auto& [n, k] : NAMES) {
        if (name == n) {
            kind = k;
            return true;
        }
    }
    return false;
}

}  // namespace

char32_t FirstCodepoint(const std::string& s) {
    if (s.empty()) return 0;
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned c = b(0);
    if (c < 0x80) return c;
    // Starts from the lead byte's payload bits and adds six bits per continuation byte: C3 A9
    // gives (0x03 << 6) | 0x29 = 0xE9. Too few bytes, or one that is not a continuation byte,
    // gives 0.
    auto tail = [&](size_t n, char32_t v) -> char32_t {
        if (s.size() < n + 1) return 0;
        for (size_t i = 1; i <= n; ++i) {
            if ((b(i) & 0xC0) != 0x80) return 0;
            v = (v << 6) | (b(i) & 0x3F);
        }
        return v;
    };
    if ((c & 0xE0) == 0xC0) return tail(1, c & 0x1F);
    if ((c & 0xF0) == 0xE0) return tail(2, c & 0x0F);
    if ((c & 0xF8) == 0xF0) return tail(3, c & 0x07);
    return 0;
}

// Bands and weights are appended to what `spec` already holds, and a failure can leave it partly
// filled, so pass a fresh spec for each definition.
bool ReadShapeSpec(const engine::Json& def, ShapeSpec& spec, std::string& error) {
    namespace json = engine::json;
    if (!def.is_object()) {
        error = "the definition is not an object";
        return false;
    }
    const std::string shape = json::String(def, "shape");
    if (!ReadKind(shape, spec.kind)) {
        error = "unknown shape '" + shape + "'";
        return false;
    }
    spec.size = json::Vec2(def, "size", {0, 0});
    // Phrased as a negated range so that a NaN is rejected as well.
    if (!(spec.size.x >= 1 && spec.size.y >= 1 && spec.size.x <= 4096 && spec.size.y <= 4096)) {
        error = "the size must be between 1 and 4096 units each way";
        return false;
    }
    spec.fill = json::Colour(def, "fill", Color::White());
    spec.border = json::Colour(def, "border", Color::Clear());
    // Naming a border without a width gives 2 units; without a "border" key the width defaults to
    // 0.
    spec.borderWidth =
        std::max(0.0f, json::Float(def, "borderWidth", def.contains("border") ? 2.0f : 0.0f));
    spec.shading = std::clamp(json::Float(def, "shading", 0.0f), 0.0f, 1.0f);
    spec.softEdge = std::clamp(json::Float(def, "softEdge", 0.0f), 0.0f, 1.0f);
    // The cap leaves at least one unit of shape on the shorter side, so the half sizes
    // RasteriseShape divides by stay above zero. A 64 x 40 picture allows an inset of at most
    // 19.5.
    spec.inset = std::clamp(json::Float(def, "inset", 0.0f), 0.0f,
                            std::min(spec.size.x, spec.size.y) * 0.5f - 0.5f);
    spec.radius = std::max(0.0f, json::Float(def, "radius", 0.0f));
    spec.points = std::clamp(json::Int(def, "points", 5), 3, 32);
    spec.innerRatio = std::clamp(json::Float(def, "innerRatio", 0.45f), 0.05f, 1.0f);
    spec.font = json::String(def, "font", "Icons");
    spec.glyph = FirstCodepoint(json::String(def, "glyph"));
    spec.underlay = json::Colour(def, "underlay", Color::Clear());
    if (const auto r = def.find("underlayRect");
        r != def.end() && r->is_array() && r->size() == 4) {
        for (size_t i = 0; i < 4; ++i)
            spec.underlayRect[i] =
                (*r)[i].is_number() ? std::clamp((*r)[i].get<float>(), 0.0f, 1.0f) : 0.0f;
    }
    // A picture that is only a glyph takes the fill colour, while a glyph laid over a shape
    // defaults to white so it stands out from the fill. `fill` and `kind` must therefore be read
    // first.
    spec.glyphColor = json::Colour(
        def, "glyphColor", spec.kind == ShapeSpec::Kind::GLYPH ? spec.fill : Color::White());
    spec.glyphScale = std::clamp(
        json::Float(def, "glyphScale", spec.kind == ShapeSpec::Kind::GLYPH ? 0.9f : 0.6f), 0.05f,
        1.0f);
    spec.text = json::String(def, "text");
    if (const auto it = def.find("bands"); it != def.end() && it->is_array()) {
        for (const engine::Json& band : *it) {
            // Colour looks a value up by key, so each array element is wrapped in a small object,
            // with the fill as its default.
            const engine::Json one = {{"c", band}};
            spec.bands.push_back(json::Colour(one, "c", spec.fill));
        }
    }
    if (const auto it = def.find("bandWeights"); it != def.end() && it->is_array()) {
        for (const engine::Json& weight : *it)
            spec.bandWeights.push_back(std::max(0.0f, json::AsFloat(weight, 1.0f)));
    }
    spec.verticalBands = json::Bool(def, "verticalBands", false);
    spec.diamond = json::Colour(def, "diamond", Color::Clear());
    spec.diamondScale = std::clamp(json::Float(def, "diamondScale", 0.8f), 0.05f, 1.0f);
    spec.disc = json::Colour(def, "disc", Color::Clear());
    spec.discScale = std::clamp(json::Float(def, "discScale", 0.5f), 0.05f, 1.0f);
    // A glyph code of 0 means "no glyph" for the other shapes, so it is an error only where the
    // glyph is the whole picture.
    if (spec.kind == ShapeSpec::Kind::GLYPH && spec.glyph == 0) {
        error = "a glyph picture needs a \"glyph\" character";
        return false;
    }
    return true;
}

Bitmap RasteriseShape(const ShapeSpec& spec, float scale, const GlyphSource& glyphs) {
    scale = std::clamp(scale, 0.05f, 16.0f);
    // Past this a texture would not load anyway, and the pixel count would not fit an int.
    scale =
        std::min(scale, static_cast<float>(MAX_BITMAP_SIDE) / std::max(spec.size.x, spec.size.y));
    Bitmap bmp;
    // Stored after both limits, so it is the scale really used: a 2048-unit side requested at 4 is
    // drawn at 2.
    bmp.scale = scale;
    // The small subtraction absorbs float error before rounding up: a product of 96.00001 stays 96
    // pixels instead of becoming 97.
    bmp.width = std::max(1, static_cast<int>(std::ceil(spec.size.x * scale - 0.01f)));
    bmp.height = std::max(1, static_cast<int>(std::ceil(spec.size.y * scale - 0.01f)));
    const float w = (spec.size.x - 2 * spec.inset) * scale,
                h = (spec.size.y - 2 * spec.inset) * scale;
    const float hw = w * 0.5f, hh = h * 0.5f;
    // The centre comes from the full size, not the inset one, so the inset leaves an equal margin
    // on opposite sides.
    const float cx = spec.size.x * scale * 0.5f,
                cy = spec.size.y * scale * 0.5f;  // the box's centre
    const float borderWidth = spec.borderWidth * scale;
    const bool hasBorder = borderWidth > 0.0f && spec.border.a > 0.0f;
    const Color edge = hasBorder ? spec.border : spec.fill;
    // Pixels the shape never touches keep this colour at zero alpha: the border's if one is
    // visible, otherwise the fill's.
    bmp.pixels.assign(static_cast<size_t>(bmp.width) * bmp.height,
                      Color32::From(edge.WithAlpha(0)));

    if (spec.kind != ShapeSpec::Kind::GLYPH) {
        std::vector<Vector2> poly;
        if (spec.kind == ShapeSpec::Kind::HEXAGON) poly = Hexagon(w, h);
        if (spec.kind == ShapeSpec::Kind::STAR) poly = Star(w, h, spec.points, spec.innerRatio);
        auto distance = [&](Vector2 p) {
            switch (spec.kind) {
                case ShapeSpec::Kind::ROUNDED_RECT:
                    return RoundedRectDistance(p, hw, hh, spec.radius * scale);
                case ShapeSpec::Kind::CIRCLE:
                    return EllipseDistance(p, hw, hh);
                // Hexagon and star end up here, the two kinds `poly` is filled for.
                default:
                    return PolygonDistance(p, poly);
            }
        };
        const float step = 1.0f / SUBSAMPLES;
        // A plain fill varies only by row, so its shade is worked out once per row; a pattern has
        // to be looked up at each subsample.
        const bool patterned = !spec.bands.empty() || spec.diamond.a > 0 || spec.disc.a > 0;
        const float softWidth = spec.softEdge * std::min(hw, hh);
        // Smooth from nothing at the outline to the full fill softWidth inside it.
        auto softness = [softWidth](float d) {
            if (softWidth <= 0.0f || -d >= softWidth) return 1.0f;
            // With softWidth 20, a point 10 pixels inside gets t = 0.5 and half the alpha, and one
            // 5 pixels inside about 0.16.
            const float t = -d / softWidth;
            return t * t * (3.0f - 2.0f * t);
        };
        for (int y = 0; y < bmp.height; ++y) {
            const float rowT = (y + 0.5f) / bmp.height;
            const Color plain = Shade(spec.fill, spec.shading, rowT);
            for (int x = 0; x < bmp.width; ++x) {
                // Premultiplied sums over the subsamples.
                float r = 0, g = 0, b = 0, a = 0;
                for (int sy = 0; sy < SUBSAMPLES; ++sy) {
                    for (int sx = 0; sx < SUBSAMPLES; ++sx) {
                        // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel on each axis, then
                        // shift so that the box's centre is the origin.
                        const Vector2 p{x + (sx + 0.5f) * step - cx, y + (sy + 0.5f) * step - cy};
                        const float d = distance(p);
                        if (d > 0.0f) continue;
                        const Color fill =
                            patterned ? Shade(PatternColor(spec, p, hw, hh), spec.shading, rowT)
                                      : plain;
                        // The border grows inwards from the outline, so a wider one covers more
                        // fill and never enlarges the shape. It also keeps its full alpha whatever
                        // the soft edge.
                        const bool onBorder = hasBorder && d > -borderWidth;
                        const Color& c = onBorder ? spec.border : fill;
                        const float ca = onBorder ? c.a : c.a * softness(d);
                        r += c.r * ca, g += c.g * ca, b += c.b * ca, a += ca;
                    }
                }
                if (a <= 0.0f) continue;
                const float n = static_cast<float>(SUBSAMPLES * SUBSAMPLES);
                // Dividing colour by the alpha sum undoes the premultiplying, while alpha is
                // averaged over all 16 samples. With 8 samples in opaque red, r / a is 1 and alpha
                // is 0.5, so the edge does not darken.
                bmp.At(x, y) = Color32::From({r / a, g / a, b / a, a / n});
            }
        }
    }
    // These pixels are overwritten, not blended, so this step has to come before the glyph and the
    // letters.
    if (spec.underlay.a > 0.0f) {
        // Whole pixels inside, partly covered ones at their share, so the edges stay smooth.
        const float x0 = spec.underlayRect[0] * bmp.width, y0 = spec.underlayRect[1] * bmp.height;
        const float x1 = spec.underlayRect[2] * bmp.width, y1 = spec.underlayRect[3] * bmp.height;
        for (int y = std::max(0, static_cast<int>(y0));
             y < std::min(bmp.height, static_cast<int>(std::ceil(y1))); ++y) {
            // The share of this row the rectangle covers: with y0 = 2.3, row 2 gets 0.7 and row 3
            // a full 1. The column share multiplies it below.
            const float cover_y = std::min<float>(y + 1, y1) - std::max<float>(y, y0);
            for (int x = std::max(0, static_cast<int>(x0));
                 x < std::min(bmp.width, static_cast<int>(std::ceil(x1))); ++x) {
                const float cover = cover_y * (std::min<float>(x + 1, x1) - std::max<float>(x, x0));
                if (cover <= 0.0f) continue;
                bmp.At(x, y) = Color32::From(spec.underlay.WithAlpha(spec.underlay.a * cover));
            }
        }
    }
    if (spec.glyph != 0 && glyphs) {
        const float box = std::min(w, h) * spec.glyphScale;
        // The mask is requested a quarter taller than the box, and DrawGlyph then fits its ink to
        // the exact size: a box of 40 asks for 50.
        const GlyphMask mask =
            glyphs(spec.font, spec.glyph, std::max(4, static_cast<int>(std::lround(box * 1.25f))));
        // An empty mask means there is nothing to draw, and the length check keeps the mask
        // lookups within `coverage`.
        if (mask.width > 0 && mask.height > 0 &&
            mask.coverage.size() == static_cast<size_t>(mask.width) * mask.height) {
            DrawGlyph(bmp, mask, {cx, cy}, box, spec.glyphColor);
        }
    }
    if (!spec.text.empty() && glyphs) {
        // Letters share the box evenly, each as tall as the glyph would be.
        const std::vector<char32_t> letters = Codepoints(spec.text);
        const float box = std::min(w, h) * spec.glyphScale;
        // In a 100 x 100 shape at glyphScale 0.6, `box` is 60 and two letters get min(46.8, 45) =
        // 45 each, centred 22.5 left and right of the middle.
        const float slot = std::min(box * 0.78f, w * 0.9f / std::max<size_t>(1, letters.size()));
        for (size_t i = 0; i < letters.size(); ++i) {
            const GlyphMask mask = glyphs(spec.font, letters[i],
                                          std::max(4, static_cast<int>(std::lround(box * 1.25f))));
            // Positions come from the index, so a skipped letter leaves its slot blank and the
            // others stay put.
            if (mask.width <= 0 || mask.height <= 0 ||
                mask.coverage.size() != static_cast<size_t>(mask.width) * mask.height)
                continue;
            const float x = cx + (static_cast<float>(i) - (letters.size() - 1) * 0.5f) * slot;
            DrawGlyph(bmp, mask, {x, cy}, std::min(box, slot * 1.25f), spec.glyphColor);
        }
    }
    return bmp;
}

}  // namespace platform
