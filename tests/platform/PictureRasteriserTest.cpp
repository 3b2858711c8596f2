#include <gtest/gtest.h>

#include "engine/Json.h"
#include "platform/common/PictureRasteriser.h"

namespace {

using engine::Color;
using engine::Color32;
using platform::Bitmap;
using platform::RasteriseShape;
using platform::ShapeSpec;

ShapeSpec Hexagon() {
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::HEXAGON;
    s.size = {109, 94};
    s.fill = Color::FromBytes(200, 40, 60);
    s.border = Color::FromBytes(20, 30, 200);
    s.borderWidth = 4;
    return s;
}

TEST(PictureRasteriser, HexagonIsFlatToppedAndFillsTheCell) {
    const Bitmap b = RasteriseShape(Hexagon(), 1.0f);
    ASSERT_EQ(b.width, 109);
    ASSERT_EQ(b.height, 94);
    EXPECT_EQ(b.At(54, 47), (Color32{200, 40, 60, 255}));  // centre: the fill
    // Flat top and bottom: the middle of the top and bottom rows is covered...
    EXPECT_EQ(b.At(54, 0).a, 255);
    EXPECT_EQ(b.At(54, 93).a, 255);
    // ...but the box's corners are not, and the left and right corners sit on the middle line.
    for (auto [x, y] : {std::pair{0, 0}, {108, 0}, {0, 93}, {108, 93}, {0, 10}, {108, 84}}) {
        EXPECT_EQ(b.At(x, y).a, 0) << x << "," << y;
    }
    EXPECT_GT(b.At(1, 47).a, 0);
    EXPECT_GT(b.At(107, 47).a, 0);
    // The slanted upper-left edge runs from (27.25, 0) to (0, 47).
    EXPECT_EQ(b.At(18, 4).a, 0);
    EXPECT_EQ(b.At(30, 8).a, 255);
}

TEST(PictureRasteriser, HexagonBorderAndAntialiasedEdge) {
    const Bitmap b = RasteriseShape(Hexagon(), 1.0f);
    EXPECT_EQ(b.At(54, 1), (Color32{20, 30, 200, 255}));  // within 4 units of the top edge
    EXPECT_EQ(b.At(54, 92), (Color32{20, 30, 200, 255}));
    EXPECT_EQ(b.At(54, 8), (Color32{200, 40, 60, 255}));  // further in: the fill
    // Along a slanted edge some pixels are partly covered, and coverage is mirror-symmetric.
    int partial = 0;
    for (int y = 5; y < 40; ++y) {
        for (int x = 0; x < 30; ++x) {
            const uint8_t a = b.At(x, y).a;
            if (a > 0 && a < 255) ++partial;
            EXPECT_NEAR(a, b.At(108 - x, y).a, 2) << x << "," << y;
        }
    }
    EXPECT_GT(partial, 20);
    // Uncovered pixels carry the edge colour, so filtering does not darken the outline.
    const Color32 corner = b.At(0, 0);
    EXPECT_EQ((Color32{corner.r, corner.g, corner.b, 255}), (Color32{20, 30, 200, 255}));
}

TEST(PictureRasteriser, ScaleInsetAndShading) {
    ShapeSpec s = Hexagon();
    const Bitmap big = RasteriseShape(s, 2.0f);
    EXPECT_EQ(big.width, 218);
    EXPECT_EQ(big.height, 188);
    EXPECT_EQ(big.At(108, 2).a, 255);  // border is 8 pixels at twice the size
    EXPECT_EQ(big.At(108, 6), (Color32{20, 30, 200, 255}));

    s.inset = 3;
    EXPECT_EQ(RasteriseShape(s, 1.0f).At(54, 1).a, 0);

    s = Hexagon();
    s.borderWidth = 0;
    s.shading = 1.0f;
    const Bitmap shaded = RasteriseShape(s, 1.0f);
    auto brightness = [](Color32 c) { return c.r + c.g + c.b; };
    EXPECT_GT(brightness(shaded.At(54, 6)), brightness(shaded.At(54, 47)));
    EXPECT_LT(brightness(shaded.At(54, 88)), brightness(shaded.At(54, 47)));
}

TEST(PictureRasteriser, OtherShapes) {
    ShapeSpec circle;
    circle.kind = ShapeSpec::Kind::CIRCLE;
    circle.size = {64, 64};
    Bitmap b = RasteriseShape(circle, 1.0f);
    EXPECT_EQ(b.At(32, 32).a, 255);
    EXPECT_EQ(b.At(2, 2).a, 0);
    EXPECT_EQ(b.At(32, 1).a, 255);

    ShapeSpec rounded;
    rounded.kind = ShapeSpec::Kind::ROUNDED_RECT;
    rounded.size = {80, 40};
    rounded.radius = 16;
    b = RasteriseShape(rounded, 1.0f);
    EXPECT_EQ(b.At(1, 1).a, 0);
    EXPECT_EQ(b.At(40, 0).a, 255);
    EXPECT_EQ(b.At(0, 20).a, 255);

    ShapeSpec star;
    star.kind = ShapeSpec::Kind::STAR;
    star.size = {100, 100};
    b = RasteriseShape(star, 1.0f);
    EXPECT_EQ(b.At(50, 50).a, 255);
    EXPECT_EQ(b.At(50, 12).a, 255);  // the upper point
    EXPECT_EQ(b.At(30, 20).a, 0);    // between the upper and the upper-left points
    EXPECT_EQ(b.At(50, 90).a, 0);    // between the two lower points
}

TEST(PictureRasteriser, ASoftEdgeFadesTheFillOutTowardsTheOutline) {
    ShapeSpec glow;
    glow.kind = ShapeSpec::Kind::CIRCLE;
    glow.size = {100, 100};
    glow.softEdge = 1.0f;
    const Bitmap b = RasteriseShape(glow, 1.0f);
    EXPECT_GE(b.At(50, 50).a, 250);
    int previous = 256;
    for (int x = 50; x >= 0; x -= 10) {
        EXPECT_LT(b.At(x, 50).a, previous) << "at x " << x;
        previous = b.At(x, 50).a;
    }
    EXPECT_LE(b.At(1, 50).a, 3);
    // A hard shape keeps its full fill up to the outline.
    glow.softEdge = 0.0f;
    EXPECT_EQ(RasteriseShape(glow, 1.0f).At(2, 50).a, 255);
}

TEST(PictureRasteriser, GlyphIsCentredAndFitted) {
    // A fake face whose glyph is an off-centre 10 x 10 square.
    auto glyphs = [](const std::string& font, char32_t cp, int) {
        platform::GlyphMask m;
        m.width = 30;
        m.height = 30;
        m.coverage.assign(900, 0);
        if (font != "Icons" || cp != 0xf023) return m;
        for (int y = 2; y < 12; ++y) {
            for (int x = 3; x < 13; ++x)
                m.coverage[static_cast<size_t>(y * 30 + x)] = 255;
        }
        return m;
    };
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::GLYPH;
    s.size = {64, 64};
    s.glyph = 0xf023;
    s.glyphColor = Color::FromBytes(255, 90, 120);
    s.glyphScale = 0.5f;  // the ink fills the middle 32 x 32
    const Bitmap b = RasteriseShape(s, 1.0f, glyphs);
    EXPECT_EQ(b.At(32, 32), (Color32{255, 90, 120, 255}));
    EXPECT_EQ(b.At(18, 18).a, 255);
    EXPECT_EQ(b.At(45, 45).a, 255);
    EXPECT_EQ(b.At(12, 32).a, 0);
    EXPECT_EQ(b.At(52, 32).a, 0);
    // Without a face the picture is simply empty.
    s.glyph = 0xf000;
    const Bitmap empty = RasteriseShape(s, 1.0f, glyphs);
    EXPECT_EQ(empty.At(32, 32).a, 0);
}

TEST(PictureRasteriser, AnUnderlayFillsTheGapsInsideAGlyphAndNothingOutsideIt) {
    // A square ring: its hole would show whatever lies behind the picture.
    auto glyphs = [](const std::string&, char32_t, int) {
        platform::GlyphMask m;
        m.width = 20;
        m.height = 20;
        m.coverage.assign(400, 0);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool ring = x < 5 || x >= 15 || y < 5 || y >= 15;
                m.coverage[static_cast<size_t>(y * 20 + x)] = ring ? 255 : 0;
            }
        }
        return m;
    };
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::GLYPH;
    s.size = {40, 40};
    s.glyph = 0xf06b;
    s.glyphColor = Color::FromBytes(255, 140, 66);
    s.glyphScale = 1.0f;
    const Bitmap hole = RasteriseShape(s, 1.0f, glyphs);
    EXPECT_EQ(hole.At(20, 20).a, 0) << "without an underlay the middle is open";
    s.underlay = Color::FromBytes(255, 210, 63);
    s.underlayRect[0] = s.underlayRect[1] = 0.25f;
    s.underlayRect[2] = s.underlayRect[3] = 0.75f;
    const Bitmap filled = RasteriseShape(s, 2.0f, glyphs);  // drawn at twice the size
    EXPECT_EQ(filled.width, 80);
    EXPECT_EQ(filled.At(40, 40), (Color32{255, 210, 63, 255}));
    EXPECT_EQ(filled.At(4, 40), (Color32{255, 140, 66, 255})) << "the glyph lies over it";
    // Read from a definition, shares outside 0..1 held to the box.
    ShapeSpec read;
    std::string error;
    ASSERT_TRUE(platform::ReadShapeSpec(
        engine::Json::parse(
            R"({"shape": "glyph", "size": [64, 64], "glyph": "x", "underlay": "#FFD23FFF",
                               "underlayRect": [-1, 0.2, 0.8, 2]})"),
        read, error))
        << error;
    EXPECT_EQ(read.underlayRect[0], 0.0f);
    EXPECT_FLOAT_EQ(read.underlayRect[1], 0.2f);
    EXPECT_EQ(read.underlayRect[3], 1.0f);
}

TEST(PictureRasteriser, HugePicturesAreDrawnSmallerInsteadOfOverflowing) {
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::GLYPH;  // with no face to draw from, only the bitmap is made
    s.glyph = 'x';
    s.size = {4096, 2048};
    // Uncapped this would be 65536 x 32768 pixels: 8 GiB, and more pixels than an int counts.
    const Bitmap b = RasteriseShape(s, 16.0f);
    EXPECT_EQ(b.width, platform::MAX_BITMAP_SIDE);
    EXPECT_EQ(b.height, platform::MAX_BITMAP_SIDE / 2);
    EXPECT_FLOAT_EQ(b.scale, 1.0f);
    EXPECT_EQ(b.pixels.size(), static_cast<size_t>(b.width) * static_cast<size_t>(b.height));
    // Ordinary pictures keep the scale they were asked for.
    EXPECT_FLOAT_EQ(RasteriseShape(Hexagon(), 2.0f).scale, 2.0f);
}

TEST(PictureRasteriser, ReadsDefinitionsAndRejectsBadOnes) {
    platform::ShapeSpec spec;
    std::string error;
    ASSERT_TRUE(
        platform::ReadShapeSpec(engine::Json::parse(R"({"shape": "hexagon", "size": [109, 94],
        "fill": "#102030FF", "border": "#FFFFFF80", "borderWidth": 5, "shading": 2})"),
                                spec, error))
        << error;
    EXPECT_EQ(spec.kind, ShapeSpec::Kind::HEXAGON);
    EXPECT_EQ(spec.size, (engine::Vector2{109, 94}));
    EXPECT_EQ(Color32::From(spec.fill), (Color32{0x10, 0x20, 0x30, 0xFF}));
    EXPECT_EQ(spec.borderWidth, 5);
    EXPECT_EQ(spec.shading, 1.0f);  // clamped
    ASSERT_TRUE(platform::ReadShapeSpec(
        engine::Json::parse(R"({"shape": "glyph", "size": [64, 64], "glyph": "\uf023"})"), spec,
        error));
    EXPECT_EQ(spec.glyph, U'\uf023');

    const struct {
        const char* json;
        const char* message;
    } BAD[] = {
        {R"({"shape": "pentagon", "size": [10, 10]})", "unknown shape"},
        {R"({"size": [10, 10]})", "unknown shape"},
        {R"({"shape": "circle"})", "size"},
        {R"({"shape": "circle", "size": [0, 10]})", "size"},
        {R"({"shape": "circle", "size": [100000, 10]})", "size"},
        {R"({"shape": "glyph", "size": [10, 10]})", "glyph"},
        {R"([1, 2])", "not an object"},
    };
    for (const auto& bad : BAD) {
        error.clear();
        EXPECT_FALSE(platform::ReadShapeSpec(engine::Json::parse(bad.json), spec, error))
            << bad.json;
        EXPECT_NE(error.find(bad.message), std::string::npos) << bad.json << ": " << error;
    }
}

TEST(PictureRasteriser, FirstCodepointDecodesUtf8) {
    EXPECT_EQ(platform::FirstCodepoint("A"), U'A');
    EXPECT_EQ(platform::FirstCodepoint("\xC3\xA9"), U'\u00e9');
    EXPECT_EQ(platform::FirstCodepoint("\xEF\x80\xA3"), U'\uf023');
    EXPECT_EQ(platform::FirstCodepoint("\xF0\x9F\x98\x80"), U'\U0001F600');
    EXPECT_EQ(platform::FirstCodepoint(""), 0u);
    EXPECT_EQ(platform::FirstCodepoint("\xEF\x80"), 0u);  // cut short
}

}  // namespace
