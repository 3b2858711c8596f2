/*
 * Checks text layout by exact numbers: tag parsing, wrapping, alignment, decoding of bad bytes,
 * caret lookup, then the label component drawn on top of it. The layout tests feed settings and
 * text through SetText, then call Layout with a box before reading runs, line counts or carets.
 * Expected positions follow from the fixed metrics below, so most values can be worked out by
 * counting characters. The label tests build a node from template text in a headless engine and
 * read back links, draw commands and measurements.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/DrawList.h"
#include "engine/TextMetrics.h"
#include "engine/Utf8.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::TextAlign;
using engine::TextLayout;

// Fixed metrics: size 20 gives advance 10 (wide 20), line height 24, ascent 16.
TextLayout::Settings Rich(float size = 20.0f) {
    TextLayout::Settings s;
    s.fontSize = size;
    s.rich = true;
    return s;
}

TEST(TextLayout, RichTagsBecomeStyledRuns) {
    struct Case {
        const char* text;
        const char* plain;
        std::vector<std::string> runs;
    };
    // Text splits into runs only where colour or size changes, so bold and italic tags vanish
    // without a split. A tag that is unknown, unfinished or has an unreadable value stays as text,
    // while a closer with nothing to close is dropped.
    const Case cases[] = {
        {"plain", "plain", {"plain"}},
        {"a<color=#FF0000>b</color>c", "abc", {"a", "b", "c"}},
        {"<color=#00ff0080>x<size=50%>y</size></color>z", "xyz", {"x", "y", "z"}},
        {"<b>bold</b> and <i>it</i>", "bold and it", {"bold and it"}},
        {"1 < 2 and <unknown> tag", "1 < 2 and <unknown> tag", {"1 < 2 and <unknown> tag"}},
        {"<color=nonsense>kept</color>", "<color=nonsense>kept", {"<color=nonsense>kept"}},
        {"open <color=#fff", "open <color=#fff", {"open <color=#fff"}},
        {"<noparse><color=red></noparse>", "<color=red>", {"<color=red>"}},
        {"</color></size></link>stray closers", "stray closers", {"stray closers"}},
    };
    for (const Case& c : cases) {
        TextLayout layout;
        layout.SetText(c.text, Rich());
        // The box is far wider than any case, since a wrapped line would add runs of its own.
        layout.Layout({0, 0, 10000, 100});
        EXPECT_EQ(layout.PlainText(), c.plain) << c.text;
        std::vector<std::string> runs;
        for (const auto& r : layout.Runs())
            runs.push_back(r.text);
        EXPECT_EQ(runs, c.runs) << c.text;
    }
}

TEST(TextLayout, ColourAndSizeTagsSetRunStyle) {
    TextLayout layout;
    // Sizes derive from the base of 20: 160% gives 32, +10 gives 30, and closing the tag returns
    // to 20.
    layout.SetText("<color=#FAF136FF>w</color><size=160%>big</size><size=+10>p</size>n", Rich());
    layout.Layout({0, 0, 1000, 100});
    const auto& runs = layout.Runs();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(runs[0].hasColor);
    EXPECT_EQ(runs[0].color, Color::FromBytes(250, 241, 54, 255));
    EXPECT_FLOAT_EQ(runs[1].fontSize, 32.0f);
    EXPECT_FLOAT_EQ(runs[1].box.width, 3 * 16.0f);
    EXPECT_FLOAT_EQ(runs[2].fontSize, 30.0f);
    EXPECT_FALSE(runs[3].hasColor);
    EXPECT_FLOAT_EQ(runs[3].fontSize, 20.0f);
    // Six-digit and short forms.
    Color c;
    ASSERT_TRUE(TextLayout::ParseColor("#ff8000", c));
    EXPECT_EQ(c, Color::FromBytes(255, 128, 0, 255));
    ASSERT_TRUE(TextLayout::ParseColor("#f00", c));
    EXPECT_EQ(c, Color::FromBytes(255, 0, 0, 255));
    EXPECT_FALSE(TextLayout::ParseColor("#12345", c));
}

TEST(TextLayout, InlinePicturesInBothSpellings) {
    // In the second spelling the name picks the picture, and the value after the equals sign does
    // not reach the path.
    for (const char* text : {"<sprite name=\"Star\">3", "<sprite=\"Gift\" name=\"Star\">3"}) {
        TextLayout layout;
        TextLayout::Settings s = Rich();
        s.spriteAtlas = "Atlases/Icons";
        layout.SetText(text, s);
        layout.Layout({0, 0, 1000, 100});
        ASSERT_EQ(layout.Runs().size(), 2u) << text;
        EXPECT_EQ(layout.Runs()[0].picture, "Atlases/Icons/Star");
        // An unknown picture is square, one font size high; the text follows it.
        EXPECT_FLOAT_EQ(layout.Runs()[0].box.width, 20.0f);
        EXPECT_FLOAT_EQ(layout.Runs()[1].box.x, 20.0f);
        EXPECT_EQ(layout.Runs()[1].text, "3");
    }
}

TEST(TextLayout, WrapsAtBlanksAndBreaksLongWords) {
    TextLayout layout;
    TextLayout::Settings s;
    s.fontSize = 20.0f;  // 10 per character
    // "aaa bbb" takes 70 of the 75 available and " ccc" would make it 110, so the last word moves
    // down. The blank at the break belongs to neither run.
    layout.SetText("aaa bbb ccc", s);
    layout.Layout({0, 0, 75, 1000});
    ASSERT_EQ(layout.LineCount(), 2);
    EXPECT_EQ(layout.Runs()[0].text, "aaa bbb");
    EXPECT_EQ(layout.Runs()[1].text, "ccc");
    EXPECT_FLOAT_EQ(layout.Height(), 48.0f);
    // Preferred width ignores the wrapping just done: 11 characters at 10 each.
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), 110.0f);
    EXPECT_FLOAT_EQ(layout.HeightAt(1000), 24.0f);
    // A word longer than the box is cut where it overflows.
    layout.SetText("abcdefghij", s);
    layout.Layout({0, 0, 45, 1000});
    // Four characters take 40 of 45, so the pieces are "abcd", "efgh" and "ij".
    ASSERT_EQ(layout.LineCount(), 3);
    EXPECT_EQ(layout.Runs()[0].text, "abcd");
    // Written breaks, and no wrapping when it is off.
    s.wrap = false;
    layout.SetText("one two\nthree", s);
    // The box is narrower than either line, so only the written break can split the text.
    layout.Layout({0, 0, 10, 1000});
    EXPECT_EQ(layout.LineCount(), 2);
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), 70.0f);  // "one two"
}

TEST(TextLayout, WideScriptsAdvanceFullSizeAndBreakAnywhere) {
    TextLayout layout;
    TextLayout::Settings s;
    s.fontSize = 20.0f;
    layout.SetText("日本語テキスト", s);
    // Preferred width is ready after SetText, before any Layout call.
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), 7 * 20.0f);
    // Three characters take 60 of 65 and a fourth would need 80, so seven fall into lines of 3, 3
    // and 1.
    layout.Layout({0, 0, 65, 1000});
    EXPECT_EQ(layout.LineCount(), 3);
    EXPECT_EQ(layout.Runs()[0].text, "日本語");
}

TEST(TextLayout, AlignmentPlacesLines) {
    TextLayout::Settings s;
    s.fontSize = 20.0f;
    const Rect box{-100, -50, 200, 100};
    struct Case {
        TextAlign align;
        engine::TextVAlign valign;
        float x, top;
    };
    // The text is 40 wide and 24 high, with y pointing up. Centred, it starts at 0 - 20 = -20 and
    // its top is at 12; right and bottom give 100 - 40 = 60 and -50 + 24 = -26.
    const Case cases[] = {{TextAlign::LEFT, engine::TextVAlign::TOP, -100, 50},
                          {TextAlign::CENTER, engine::TextVAlign::MIDDLE, -20, 12},
                          {TextAlign::RIGHT, engine::TextVAlign::BOTTOM, 60, -26}};
    for (const Case& c : cases) {
        s.align = c.align;
        s.valign = c.valign;
        TextLayout layout;
        layout.SetText("abcd", s);
        layout.Layout(box);
        ASSERT_EQ(layout.Runs().size(), 1u);
        EXPECT_FLOAT_EQ(layout.Runs()[0].box.x, c.x);
        EXPECT_FLOAT_EQ(layout.Runs()[0].box.YMax(), c.top);
    }
}

TEST(TextLayout, MalformedUtf8ShowsReplacementAndEnds) {
    const std::string broken = std::string("ok") + '\xC3' + '\xFF' + "x" + '\xE2' + '\x82';
    // Each byte that fits no valid sequence counts as one character: three good letters plus C3,
    // FF, E2 and 82 make 7.
    EXPECT_EQ(engine::utf8::Count(broken), 7u);
    TextLayout layout;
    layout.SetText(broken, Rich());
    layout.Layout({0, 0, 1000, 100});
    EXPECT_EQ(engine::utf8::Count(layout.PlainText()), 7u);
}

TEST(TextLayout, NegativeSizesReadAsNothingAndBadCodePointsAsReplacement) {
    // A size below zero is held at zero, so "b" adds no width in the first and last cases. In the
    // second, 20 - 5 = 15 gives it 7.5, for 27.5 in all.
    const std::pair<const char*, float> cases[] = {
        {"a<size=-50%>b</size>c", 20.0f}, {"a<size=-5>b</size>c", 27.5f}, {"a<size=-90>b", 10.0f}};
    for (const auto& [text, width] : cases) {
        TextLayout layout;
        layout.SetText(text, Rich());
        layout.Layout({0, 0, 1000, 100});
        EXPECT_FLOAT_EQ(layout.PreferredWidth(), width) << text;
        for (const auto& run : layout.Runs())
            EXPECT_GE(run.box.width, 0.0f) << text;
    }
    std::string out;
    // A surrogate and a value past 10FFFF cannot be encoded, so each becomes the three bytes of
    // U+FFFD.
    for (char32_t cp : {char32_t(0x41), char32_t(0xD800), char32_t(0x110000)})
        engine::utf8::Append(out, cp);
    EXPECT_EQ(out, "A\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TextLayout, IndexAtFindsTheNearestCaretPlaceOnTheLineUnderThePoint) {
    TextLayout layout;
    TextLayout::Settings s;
    s.fontSize = 20.0f;
    layout.SetText("ab\ncd", s);
    layout.Layout({0, 0, 1000, 48});  // lines at y 24..48 and 0..24
    struct Case {
        engine::Vector2 point;
        size_t index;
    };
    // The break counts as index 2, so the second line starts at 3. At x = 16 the nearest edge is
    // 20, giving 3 + 2 = 5. Points above or below the text use the first or last line.
    const Case cases[] = {{{4, 40}, 0},  {{6, 40}, 1},   {{500, 40}, 2}, {{4, 10}, 3},
                          {{16, 10}, 5}, {{16, 200}, 2}, {{6, -50}, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(layout.IndexAt(c.point), c.index) << c.point.x << "," << c.point.y;
        // The caret of that index is on the same line.
        const Rect box = layout.CaretBox(layout.IndexAt(c.point));
        // Points outside the text's height are exempt, as no caret box can contain them.
        EXPECT_TRUE(c.point.y > 48 || c.point.y < 0 ||
                    (c.point.y >= box.y && c.point.y <= box.YMax()));
    }
}

// Each test gets its own fixture object, and so its own engine.
class LabelTest : public uitest::UiFixture {};

TEST_F(LabelTest, LinksAreFoundUnderThePointer) {
    engine::Node* root = Build(R"({"name": "Consent", "size": [400, 200], "components": [
        {"type": "Label", "richText": true, "fontSize": 20,
         "text": "Read the <link=\"terms\">terms</link> and the <link=privacy>privacy policy</link>."}]})");
    auto* label = root->GetComponent<engine::Label>();
    ASSERT_EQ(label->GetLinkCount(), 2);
    EXPECT_EQ(label->GetLinkId(0), "terms");
    EXPECT_EQ(label->GetLinkId(1), "privacy");
    // Line 1 at the top of the box: "Read the terms and the privacy " wraps before "policy.".
    const engine::Vector2 topLeft = At(root, 0, 1);
    EXPECT_EQ(label->FindLink(topLeft + engine::Vector2{95, -12}), 0);   // in "terms"
    EXPECT_EQ(label->FindLink(topLeft + engine::Vector2{15, -12}), -1);  // in "Read"
    EXPECT_EQ(label->FindLink(topLeft + engine::Vector2{240, -12}), 1);  // in "privacy"
    // Moving or scaling the node moves the links with it.
    root->SetAnchoredPosition({300, 0});
    root->SetLocalScale(2.0f);
    // The corner is read again after the move, and the offset (95, -12) doubles with the scale.
    EXPECT_EQ(label->FindLink(At(root, 0, 1) + engine::Vector2{190, -24}), 0);
}

TEST_F(LabelTest, DrawsOneTextRunPerStyleAndCachesLayout) {
    engine::Node* root = Build(R"({"name": "Title", "size": [600, 100], "components": [
        {"type": "Label", "richText": true, "fontSize": 30, "color": [1, 1, 1, 0.5],
         "text": "Stars <color=#ff0000ff>12</color> <sprite name=\"Star\">"}]})");
    m_headless.Step();
    const auto drawn = m_headless.DrawList().FindByNode("Title");
    ASSERT_EQ(drawn.size(), 4u);  // "Stars ", "12", " ", the star
    EXPECT_EQ(drawn[0]->kind, engine::DrawCommand::Kind::TEXT);
    EXPECT_EQ(drawn[0]->text, "Stars ");
    EXPECT_FLOAT_EQ(drawn[0]->fontSize, 30.0f);
    EXPECT_FLOAT_EQ(drawn[0]->color.a, 0.5f);
    // The tag's full alpha is multiplied by the label's own 0.5.
    EXPECT_EQ(drawn[1]->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(drawn[3]->kind, engine::DrawCommand::Kind::QUAD);
    EXPECT_EQ(drawn[3]->picture, "Atlases/UI/Star");
    auto* label = root->GetComponent<engine::Label>();
    const uint32_t version = label->GetLayout().Version();
    m_headless.Step(3);
    // An unchanged version over three frames shows the layout was not rebuilt.
    EXPECT_EQ(label->GetLayout().Version(), version);
    label->SetText("changed");
    m_headless.Step();
    EXPECT_NE(label->GetLayout().Version(), version);
    EXPECT_EQ(m_headless.DrawList().FindText("changed").size(), 1u);
}

TEST_F(LabelTest, MeasuresPreferredSizes) {
    engine::Node* root = Build(R"({"name": "L", "size": [100, 50], "components": [
        {"type": "Label", "fontSize": 20, "text": "aaa bbb ccc"}]})");
    auto* label = root->GetComponent<engine::Label>();
    EXPECT_FLOAT_EQ(label->GetPreferredWidth(), 110.0f);
    EXPECT_FLOAT_EQ(label->GetPreferredHeight(), 48.0f);  // wraps at 100
    // Measures a string other than the label's own text, at the label's font size.
    EXPECT_FLOAT_EQ(label->MeasureWidth("..."), 30.0f);
}

}  // namespace
