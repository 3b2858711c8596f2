/*
 * Holds the stb_truetype text measures to the SDL_ttf ones, on the fonts installed on the machine.
 * SdlFonts finds the font files and StbFonts loads those same paths, so both sides measure the
 * same faces. The characters compared are read from the JSON resources at run time, so a new text
 * is covered without touching the test.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/common/StbFonts.h"
#include "platform/sdl/SdlFonts.h"

namespace {

// Every code point of the game's texts (strings in every language, templates, atlases).
std::set<char32_t> GameCodepoints() {
    std::set<char32_t> out;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        out.insert(c);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TESSEL_RESOURCES_DIR)) {
        // Files under a Levels folder add no characters here.
        if (entry.path().extension() != ".json" ||
            entry.path().string().find("/Levels/") != std::string::npos)
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        for (char32_t c : [&] {
                 std::vector<char32_t> cps;
                 const std::string s = text.str();
                 for (size_t i = 0; i < s.size();) {
                     // Four bytes are the longest UTF-8 sequence, so the slice holds a whole
                     // character; the lead byte then gives the step. 0x41 moves on by 1, 0xC3 by
                     // 2, 0xE2 by 3.
                     cps.push_back(platform::FirstCodepoint(s.substr(i, 4)));
                     const auto b = static_cast<unsigned char>(s[i]);
                     i += b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                 }
                 return cps;
             }()) {
            // Drops the line breaks and tabs that lay out the JSON files.
            if (c >= 0x20) out.insert(c);
        }
    }
    return out;
}

struct StbFontsTest : testing::Test {
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        sdl = std::make_unique<platform::SdlFonts>();
        // A skip in SetUp keeps the test body from running, but TearDown still follows.
        if (!sdl->Any()) GTEST_SKIP() << "no fonts installed";
        for (const char* face : {"Text", "TextBold", "Title", "Icons"})
            stb.Load(face, sdl->PathOf(face));
        stb.ApplyFallbacks();
    }
    void TearDown() override {
        // Must go before TTF_Quit: left to the fixture's destructor, the fonts would be released
        // after the library had shut down.
        sdl.reset();
        TTF_Quit();
    }
    std::unique_ptr<platform::SdlFonts> sdl;
    platform::StbFonts stb;
};

// The web measures text with stb_truetype and the desktop with SDL_ttf: a label that fits on
// one must fit on the other, so every size the layout reads must agree.
TEST_F(StbFontsTest, MeasuresEveryCharacterOfTheGameAsTheDesktopDoes) {
    platform::SdlTextMetrics desktop(*sdl);
    platform::StbTextMetrics web(stb);
    const std::set<char32_t> codepoints = GameCodepoints();
    // Printable ASCII alone gives 95, so this fails when the resource texts were not read.
    ASSERT_GT(codepoints.size(), 150u);
    for (const char* face : {"Text", "TextBold", "Title", "Icons"}) {
        SCOPED_TRACE(face);
        EXPECT_FLOAT_EQ(web.LineHeight(face, 40), desktop.LineHeight(face, 40));
        EXPECT_FLOAT_EQ(web.Ascent(face, 40), desktop.Ascent(face, 40));
        int differ = 0;
        for (char32_t c : codepoints) {
            if (!stb.HasGlyph(face, c)) continue;
            // The icon face's space is hinted wider by FreeType; icons are drawn one by one.
            if (std::string(face) == "Icons" && c == U' ') continue;
            const float a = web.Advance(face, 64, c), b = desktop.Advance(face, 64, c);
            // The comparison is exact. Each reported character fails the test; the limit of five
            // only keeps the output short.
            if (a != b && ++differ <= 5)
                ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(c) << ": " << a << " vs "
                              << b;
        }
    }
}

TEST_F(StbFontsTest, GlyphsHaveInkAndSpacesNone) {
    int left = 0, top = 0;
    const auto a = stb.Glyph("Text", U'A', 40, &left, &top);
    EXPECT_GT(a.width, 10);
    EXPECT_GT(top, 20);
    EXPECT_EQ(a.coverage.size(), static_cast<size_t>(a.width) * a.height);
    EXPECT_EQ(stb.Glyph("Text", U' ', 40).width, 0);
    EXPECT_GT(stb.PictureGlyph("Icons", U'\uf053', 40).width, 0);
}

TEST(StbFonts, AMissingOrBrokenFileIsRefusedAndLeavesNoFace) {
    platform::StbFonts fonts;
    EXPECT_FALSE(fonts.Load("Text", "/nonexistent/font.ttf"));
    // This file exists but holds JSON, so the refusal comes from its content and not from a
    // missing path.
    EXPECT_FALSE(fonts.Load("Text", TESSEL_RESOURCES_DIR "/JSON/Config.json"));
    EXPECT_FALSE(fonts.Any());
    int advance = 0;
    EXPECT_FALSE(fonts.Advance("Text", 64, U'A', advance));
    platform::StbTextMetrics metrics(fonts);
    EXPECT_GT(metrics.Advance("Text", 20, U'A'), 0.0f);  // a plausible width, no crash
}

}  // namespace
