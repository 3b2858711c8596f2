#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/sdl/SdlFonts.h"

namespace {

using platform::FontFace;

// Throws for an unknown name, so a renamed face fails the test with that name in the message.
const FontFace& Face(const std::string& name) {
    for (const FontFace& f : platform::GameFontFaces()) {
        if (f.name == name) return f;
    }
    throw std::runtime_error("no face " + name);
}

TEST(SdlFonts, SettingOverridesThenInstalledPathsThenAClearError) {
    const FontFace& title = Face("Title");
    // The rows use paths[0] and paths[1], so the Title face must list at least two places. A
    // setting that exists wins over an installed file; one that does not exist warns and falls
    // back to it. With no file at all the result is empty and the warning names the package to
    // install.
    const struct {
        const char* env;                 // TESSEL_FONT_TITLE, or null
        std::set<std::string> existing;  // files that exist
        std::string expected;
        const char* warning;  // fragment of the warning, or "" for none
    } CASES[] = {
        {nullptr, {title.paths[0]}, title.paths[0], ""},
        {nullptr, {title.paths[1]}, title.paths[1], ""},
        {"/home/me/Round.ttf", {"/home/me/Round.ttf", title.paths[0]}, "/home/me/Round.ttf", ""},
        {"/home/me/Gone.ttf", {title.paths[0]}, title.paths[0], "TESSEL_FONT_TITLE does not exist"},
        {"", {title.paths[0]}, title.paths[0], ""},
        {nullptr, {}, "", "install the Debian package fonts-comfortaa"},
    };
    for (const auto& c : CASES) {
        std::string warning;
        const std::string found = platform::LocateFont(
            title,
            [&](const char* name) {
                // Other variable names get null, so a lookup under the wrong name fails the rows
                // that have a setting.
                return std::string(name) == "TESSEL_FONT_TITLE" ? c.env : nullptr;
            },
            [&](const std::string& path) { return c.existing.count(path) > 0; }, warning);
        EXPECT_EQ(found, c.expected) << (c.env ? c.env : "(no setting)");
        // A row without a fragment demands that no warning came at all, because a search for
        // nothing would always succeed.
        if (*c.warning) {
            EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
        } else {
            EXPECT_EQ(warning, "");
        }
    }
}

TEST(SdlFonts, EveryFaceNamesItsPackageAndSetting) {
    for (const char* name : {"Text", "Title", "Icons"}) {
        const FontFace& f = Face(name);
        EXPECT_FALSE(f.paths.empty()) << name;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(f.setting.rfind("TESSEL_FONT_", 0), 0u) << name;
        EXPECT_EQ(f.package.rfind("fonts-", 0), 0u) << name;
    }
}

class SdlTextMetricsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        m_fonts = std::make_unique<platform::SdlFonts>();
        // A skip here bypasses the test body, but TearDown still runs and balances TTF_Init.
        if (m_fonts->PathOf("Text").empty()) GTEST_SKIP() << "no text font installed";
    }
    void TearDown() override {
        // The fonts must go first, while the library they belong to is still running.
        m_fonts.reset();
        TTF_Quit();
    }
    std::unique_ptr<platform::SdlFonts> m_fonts;
};

TEST_F(SdlTextMetricsTest, MeasuresInCanvasUnitsForAnySize) {
    platform::SdlTextMetrics metrics(*m_fonts);
    EXPECT_GT(metrics.Advance("Text", 40, U'W'), metrics.Advance("Text", 40, U'i'));
    // Widths grow in proportion to the size; rounding them to whole pixels at each size could
    // break this.
    EXPECT_NEAR(metrics.Advance("Text", 80, U'W'), 2 * metrics.Advance("Text", 40, U'W'), 1e-3);
    const float line = metrics.LineHeight("Text", 40);
    EXPECT_GT(line, 40.0f);  // DejaVu's line is a little taller than its size
    EXPECT_LT(line, 60.0f);
    EXPECT_GT(metrics.Ascent("Text", 40), 25.0f);
    EXPECT_LT(metrics.Ascent("Text", 40), line);
    // Letters of the game's other languages come from the same face.
    EXPECT_GT(metrics.Advance("Text", 40, U'\u0416'), 0.0f);
    EXPECT_GT(metrics.Advance("Text", 40, U'\u00df'), 0.0f);
    // An unknown face reads as the text face.
    EXPECT_EQ(metrics.Advance("NoSuchFace", 40, U'W'), metrics.Advance("Text", 40, U'W'));
}

TEST_F(SdlTextMetricsTest, IconFaceHasTheGameIcons) {
    // Equal paths mean the icon face fell back to the text font, which need not have the icons.
    if (m_fonts->PathOf("Icons") == m_fonts->PathOf("Text"))
        GTEST_SKIP() << "Font Awesome not installed";
    const platform::GlyphMask lock = m_fonts->Glyph("Icons", U'\uf023', 48);
    EXPECT_GT(lock.width, 0);
    // A glyph can have a width and yet be blank, so pixels more than half covered are counted:
    // over 100 are wanted at size 48.
    int inked = 0;
    for (uint8_t c : lock.coverage)
        inked += c > 128;
    EXPECT_GT(inked, 100);
}

}  // namespace
