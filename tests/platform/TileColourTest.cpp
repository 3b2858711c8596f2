/*
 * Measures how far apart the tile fills in the atlas look under normal and three simulated
 * colour-blind visions, and fails when a pair comes too close. PieceColours reads the fills,
 * Simulate turns each into the linear RGB a viewer would see, LinearToLab takes that result
 * without decoding it again, and CieDe2000 scores a pair of Lab values. Two tests check the
 * formulas themselves, and the last one pins the names, order, shape and size of the atlas
 * pictures.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Json.h"

// The twelve piece colours must stay apart for players with the common colour-vision
// deficiencies. Each colour is passed through the Machado, Oliveira and Fernandes (2009)
// dichromacy simulation at full severity (in linear RGB), turned into CIELAB (D65), and every
// pair is compared with CIEDE2000.

namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

const Mat3 IDENTITY = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Each row multiplies linear red, green and blue and sums to about 1 (0.152286 + 1.052583 -
// 0.204868 = 1.000001), which is what keeps greys grey.
const Mat3 PROTANOPIA = {{{0.152286, 1.052583, -0.204868},
                          {0.114503, 0.786281, 0.099216},
                          {-0.003882, -0.048116, 1.051998}}};
const Mat3 DEUTERANOPIA = {{{0.367322, 0.860646, -0.227968},
                            {0.280085, 0.672501, 0.047413},
                            {-0.011820, 0.042940, 0.968881}}};
const Mat3 TRITANOPIA = {{{1.255528, -0.076749, -0.178779},
                          {-0.078411, 0.930809, 0.147602},
                          {0.004733, 0.691367, 0.303900}}};

// Undoes the sRGB transfer curve for a channel in 0..1; 0.5 becomes about 0.214.
double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Vec3 Simulate(const Vec3& srgb, const Mat3& m) {
    Vec3 lin{ToLinear(srgb[0]), ToLinear(srgb[1]), ToLinear(srgb[2])};
    Vec3 out{};
    for (int i = 0; i < 3; ++i) {
        // The negative coefficients push strong colours out of range: pure green under protanopia
        // gives red 1.05 and blue -0.05, clamped to 1 and 0.
        out[i] = std::clamp(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2], 0.0, 1.0);
    }
    return out;
}

Vec3 LinearToLab(const Vec3& l) {
    // Linear RGB to XYZ. White (1, 1, 1) sums to 0.95047, 1 and 1.08883, the same white point
    // divided out below, so it lands on L 100 with a and b at 0.
    const double x = 0.4124564 * l[0] + 0.3575761 * l[1] + 0.1804375 * l[2];
    const double y = 0.2126729 * l[0] + 0.7151522 * l[1] + 0.0721750 * l[2];
    const double z = 0.0193339 * l[0] + 0.1191920 * l[1] + 0.9503041 * l[2];
    auto f = [](double t) {
        // Below 216/24389 a straight line replaces the cube root; both give 6/29 at the join, and
        // black comes out as 16/116, hence L 0.
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    const double fx = f(x / 0.95047), fy = f(y / 1.0), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Deg(double r) {
    return r * 180.0 / M_PI;
}
double Rad(double d) {
    return d * M_PI / 180.0;
}

double CieDe2000(const Vec3& lab1, const Vec3& lab2) {
    const double L1 = lab1[0], a1 = lab1[1], b1 = lab1[2], L2 = lab2[0], a2 = lab2[1], b2 = lab2[2];
    const double cBar = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2;
    // Stretches a for weak colours: near zero chroma g is 0.5, and it fades towards 0 as chroma
    // goes well beyond 25.
    const double g =
        0.5 * (1 - std::sqrt(std::pow(cBar, 7) / (std::pow(cBar, 7) + std::pow(25.0, 7))));
    const double a1p = (1 + g) * a1, a2p = (1 + g) * a2;
    const double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = Deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1p = hue(b1, a1p), h2p = hue(b2, a2p);
    const double dLp = L2 - L1, dCp = c2p - c1p;
    double dhp = 0;
    // A neutral colour has no hue, so the hue difference stays 0 then. Otherwise the shorter way
    // round the circle counts: from hue 350 to 10 the raw -340 is corrected to 20.
    if (c1p * c2p != 0) {
        dhp = h2p - h1p;
        if (dhp > 180) dhp -= 360;
        if (dhp < -180) dhp += 360;
    }
    const double dHp = 2 * std::sqrt(c1p * c2p) * std::sin(Rad(dhp / 2));
    const double lBar = (L1 + L2) / 2, cBarP = (c1p + c2p) / 2;
    // A neutral colour's hue counts as 0, so with one in the pair the sum is already the other
    // colour's hue and must not be halved.
    double hBar = h1p + h2p;
    if (c1p * c2p != 0) {
        if (std::abs(h1p - h2p) <= 180) {
            hBar = (h1p + h2p) / 2;
        } else {
            // The mean has to lie on the short arc: 300 and 20 give (320 + 360) / 2 = 340, not
            // 160.
            hBar = (h1p + h2p < 360) ? (h1p + h2p + 360) / 2 : (h1p + h2p - 360) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(Rad(hBar - 30)) + 0.24 * std::cos(Rad(2 * hBar)) +
                     0.32 * std::cos(Rad(3 * hBar + 6)) - 0.20 * std::cos(Rad(4 * hBar - 63));
    // Peaks at 30 degrees for hue 275, in the blues, where it makes rt negative and so ties the
    // chroma and hue differences together in the last term of the result.
    const double dTheta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(cBarP, 7) / (std::pow(cBarP, 7) + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lBar - 50, 2) / std::sqrt(20 + std::pow(lBar - 50, 2));
    const double sc = 1 + 0.045 * cBarP, sh = 1 + 0.015 * cBarP * t;
    const double rt = -std::sin(Rad(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dLp / sl, 2) + std::pow(dCp / sc, 2) + std::pow(dHp / sh, 2) +
                     rt * (dCp / sc) * (dHp / sh));
}

std::vector<Vec3> PieceColours() {
    std::ifstream in(std::string(TESSEL_RESOURCES_DIR) + "/Atlases/TilesAtlas.json");
    std::stringstream text;
    text << in.rdbuf();
    const engine::Json doc = engine::Json::parse(text.str());
    std::vector<Vec3> colours;
    for (int i = 0; i < 12; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "Tile%02d", i);
        const engine::Color c =
            engine::json::Colour(doc["pictures"][name], "fill", engine::Color::Clear());
        colours.push_back({c.r, c.g, c.b});
    }
    return colours;
}

TEST(TileColours, Ciede2000MatchesPublishedPairs) {
    // Sharma, Wu and Dalal (2005), test pairs 1, 7, 17 and 25.
    EXPECT_NEAR(CieDe2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    // The neutral first colour takes the branches where c1p * c2p is 0.
    EXPECT_NEAR(CieDe2000({50, 0, 0}, {50, -1, 2}), 2.3669, 1e-4);
    // Hues 0 and about 332 lie more than 180 apart, so the difference and the mean both wrap.
    EXPECT_NEAR(CieDe2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
    EXPECT_NEAR(CieDe2000({60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}), 1.2644,
                1e-4);
}

TEST(TileColours, SimulationsKeepGreysGrey) {
    for (const Mat3* m : {&PROTANOPIA, &DEUTERANOPIA, &TRITANOPIA}) {
        const Vec3 grey = Simulate({0.5, 0.5, 0.5}, *m);
        EXPECT_NEAR(grey[0], grey[1], 1e-3);
        EXPECT_NEAR(grey[1], grey[2], 1e-3);
    }
}

TEST(TileColours, TwelveColoursStayApartForColourBlindPlayers) {
    const std::vector<Vec3> colours = PieceColours();
    ASSERT_EQ(colours.size(), 12u);
    const struct {
        const char* name;
        const Mat3* matrix;
    } VISIONS[] = {{"normal", &IDENTITY},
                   {"protanopia", &PROTANOPIA},
                   {"deuteranopia", &DEUTERANOPIA},
                   {"tritanopia", &TRITANOPIA}};
    // CIEDE2000 of about 10 is "clearly different at a glance"; the palette keeps 15 and more.
    constexpr double MINIMUM = 14.0;
    for (const auto& vision : VISIONS) {
        double smallest = 1e9;
        int a = -1, b = -1;
        // j starts after i, so each of the 66 pairs is scored once and no colour meets itself.
        for (size_t i = 0; i < colours.size(); ++i) {
            for (size_t j = i + 1; j < colours.size(); ++j) {
                const double d = CieDe2000(LinearToLab(Simulate(colours[i], *vision.matrix)),
                                           LinearToLab(Simulate(colours[j], *vision.matrix)));
                if (d < smallest) smallest = d, a = static_cast<int>(i), b = static_cast<int>(j);
            }
        }
        std::printf("[ colours  ] %-12s smallest CIEDE2000 %.2f (Tile%02d / Tile%02d)\n",
                    vision.name, smallest, a, b);
        EXPECT_GE(smallest, MINIMUM)
            << vision.name << ": Tile" << a << " and Tile" << b << " are too alike";
    }
}

TEST(TileColours, AtlasHoldsExactlyTheSeventeenTilePictures) {
    std::ifstream in(std::string(TESSEL_RESOURCES_DIR) + "/Atlases/TilesAtlas.json");
    std::stringstream text;
    text << in.rdbuf();
    const engine::Json doc = engine::Json::parse(text.str());
    std::vector<std::string> names;
    for (const auto& [name, def] : doc["pictures"].items()) {
        names.push_back(name);
        EXPECT_EQ(engine::json::String(def, "shape"), "hexagon") << name;
        EXPECT_EQ(engine::json::Vec2(def, "size", {}), (engine::Vector2{109, 94})) << name;
    }
    const std::vector<std::string> expected = {
        "Tile00",     "Tile01",         "Tile02",     "Tile03",        "Tile04",  "Tile05",
        "Tile06",     "Tile07",         "Tile08",     "Tile09",        "Tile10",  "Tile11",
        "TileLocked", "TileBackground", "TileBorder", "TileFootprint", "TileSlot"};
    // Compared as a sequence: the list is not alphabetical (TileLocked precedes TileBackground),
    // so items() has to yield the pictures in the file's order, and an extra picture fails as
    // well.
    EXPECT_EQ(names, expected);
}

}  // namespace
