/*
 * Turns a marked-up string into placed runs in two stages. SetText parses the source into atoms,
 * one per code point or inline picture, with a measured advance and an index into a table of
 * styles. Layout then breaks the atoms into lines for a box and joins neighbours of one style into
 * runs and link boxes. Caret, hit and link queries read what the last Layout left, so Layout has
 * to follow a SetText that changed something. HeightAt breaks lines into a buffer of its own and
 * leaves the placed ones alone. Y grows upwards, so a line's box lies below its top.
 */
#include "engine/ui/TextLayout.h"

#include <charconv>
#include <limits>

#include "engine/Atlas.h"
#include "engine/FloatText.h"
#include "engine/TextMetrics.h"
#include "engine/Utf8.h"

namespace engine {

namespace {
// Blanks are where a line may break and what is left out of its width at the end. 0x3000 is the
// ideographic space; a no-break space is not listed and so counts as a visible character.
bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Folds ASCII letters only, whatever the locale. Bytes of multi-byte UTF-8 characters lie outside
// A to Z and pass through unchanged.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Cuts spaces only; a tab or line break stays part of the value.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The value after the first '=' of an attribute text, without quotes.
std::string_view ValueOf(std::string_view attr) {
    const size_t eq = attr.find('=');
    if (eq == std::string_view::npos) return {};
    std::string_view v = Trim(attr.substr(eq + 1));
    // A quoted value may contain spaces and runs to the matching quote, or to the end of the text
    // if none closes it.
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) {
        const char q = v.front();
        const size_t end = v.find(q, 1);
        return v.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
    }
    // Unquoted, the value stops at the first space, so a following attribute is not taken into it.
    const size_t space = v.find(' ');
    return space == std::string_view::npos ? v : v.substr(0, space);
}

// The whole text has to be a number: 12 passes, 12px fails because ptr stops short of the end.
bool ParseNumber(std::string_view s, float& out) {
    s = Trim(s);
    // The plus is dropped here, so +4 reaches ParseFloat as 4; a minus is left for it to read.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [ptr, ec] = ParseFloat(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}
}  // namespace

// Takes a name from the table in any letter case, or # with 3, 4, 6 or 8 hex digits. Writes out
// only on success, so a caller's colour survives a refused text.
bool TextLayout::ParseColor(std::string_view text, Color& out) {
    text = Trim(text);
    struct Named {
        const char* name;
        Color color;
    };
    static const Named NAMES[] = {
        {"black", Color::Black()},   {"white", Color::White()},
        {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
    };
    if (text.empty()) return false;
    if (text.front() != '#') {
        const std::string lower = Lower(text);
        for (const auto& n : NAMES) {
            if (lower == n.name) {
                out = n.color;
                return true;
            }
        }
        return false;
    }
    const std::string_view hex = text.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    uint32_t v = 0;
    // Eight hex digits at most fill 32 bits, so the value cannot overflow. The pointer test
    // refuses a text that only starts as hex, such as 12G.
    auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
    if (ec != std::errc() || ptr != hex.data() + hex.size()) return false;
    uint8_t r, g, b, a = 255;
    if (hex.size() <= 4) {  // one digit per channel
        const int shift = hex.size() == 4 ? 4 : 0;
        // Times 17 doubles a hex digit: 8 becomes 0x88. With #F80C shift is 4, so red comes from
        // bit 12 (255), green from bit 8 (136), blue from bit 4 (0) and alpha from bit 0 (204).
        const auto nib = [&](int k) { return static_cast<uint8_t>(((v >> k) & 0xF) * 17); };
        r = nib(8 + shift);
        g = nib(4 + shift);
        b = nib(0 + shift);
        if (hex.size() == 4) a = nib(0);
    } else {
        // Appends an opaque alpha so both lengths unpack alike: FF8000 becomes FF8000FF.
        if (hex.size() == 6) v = (v << 8) | 0xFF;
        r = static_cast<uint8_t>(v >> 24);
        g = static_cast<uint8_t>(v >> 16);
        b = static_cast<uint8_t>(v >> 8);
        a = static_cast<uint8_t>(v);
    }
    out = Color::FromBytes(r, g, b, a);
    return true;
}

// Combines the innermost open value of each kind. The stacks are independent, so tags of different
// kinds may close in any order. back() needs a non-empty stack: Parse pushes a base entry on each
// and ParseTag refuses to pop the last one.
TextLayout::Style TextLayout::TagState::Current() const {
    Style s;
    s.color = colors.back().first;
    s.hasColor = colors.back().second;
    s.size = sizes.back();
    s.link = links.back();
    return s;
}

void TextLayout::SetText(std::string_view text, const Settings& settings) {
    // The metrics generation belongs to the comparison because atoms store measured advances,
    // which go stale when the metrics change even if the text does not.
    if (m_parsed && text == m_source && settings == m_settings &&
        m_metricsGeneration == TextMetrics::Generation()) {
        return;
    }
    m_source.assign(text);
    m_settings = settings;
    m_metricsGeneration = TextMetrics::Generation();
    Parse();
    m_parsed = true;
    // Also outdates the height HeightAt remembers, which is tied to this number.
    ++m_version;
}

// Equal styles share one index, so Layout can tell by comparing indices whether two atoms belong
// in one run, even when a tag was closed and opened again with the same values.
uint16_t TextLayout::StyleIndex(const Style& s) {
    for (size_t i = 0; i < m_styles.size(); ++i) {
        const Style& o = m_styles[i];
        if (o.color == s.color && o.hasColor == s.hasColor && o.size == s.size &&
            o.link == s.link) {
            return static_cast<uint16_t>(i);
        }
    }
    m_styles.push_back(s);
    return static_cast<uint16_t>(m_styles.size() - 1);
}

// Appends one atom per code point and the same character to m_plain. Advances are measured here,
// at the style's size, so breaking lines later needs only sums.
void TextLayout::AddText(std::string_view text, const Style& style) {
    ITextMetrics& metrics = TextMetrics::Get();
    const uint16_t index = StyleIndex(style);
    for (size_t i = 0; i < text.size();) {
        // Next moves i past the code point, which is why the loop has no step of its own.
        char32_t cp = utf8::Next(text, i);
        // Dropping the carriage return makes a CR LF pair a single break.
        if (cp == '\r') continue;
        if (cp == '\t') cp = ' ';
        Atom a;
        a.cp = cp;
        a.style = index;
        a.advance =
            cp == '\n' ? 0.0f : metrics.Advance(TextMetrics::Face(m_settings.font), style.size, cp);
        // Offsets refer to m_plain, not to the source, since tags and dropped characters shift the
        // two apart.
        a.byte = static_cast<uint32_t>(m_plain.size());
        utf8::Append(m_plain, cp);
        a.bytes = static_cast<uint32_t>(m_plain.size()) - a.byte;
        m_atoms.push_back(a);
    }
}

// Adds a picture as tall as the font size, with its width following its proportions: 64 by 32 at
// size 36 becomes 72 by 36. A picture that is not found, or has no height, gets a square.
void TextLayout::AddSprite(std::string_view name, const Style& style) {
    std::string path = m_settings.spriteAtlas;
    path += '/';
    path += name;
    Vector2 size{style.size, style.size};
    if (const PictureInfo* info = Atlases::Find(path); info && info->size.y > 0.0f) {
        size.x = style.size * info->size.x / info->size.y;
    }
    // cp and bytes stay 0: a picture adds nothing to m_plain, so caret indices pass over it. The
    // sprite index serves both m_sprites and m_spriteSizes, which have to grow together.
    Atom a;
    a.style = StyleIndex(style);
    a.sprite = static_cast<int>(m_sprites.size());
    a.advance = size.x;
    a.byte = static_cast<uint32_t>(m_plain.size());
    m_sprites.push_back(std::move(path));
    m_spriteSizes.push_back(size);
    m_atoms.push_back(a);
}

// Applies one tag, given without its angle brackets. False means the tag is unknown or its value
// unreadable, and Parse then shows it as text; the value is read before a stack is touched, so a
// refused tag changes nothing.
bool TextLayout::ParseTag(std::string_view tag, TagState& st) {
    const size_t nameEnd = tag.find_first_of("= ");
    const std::string name = Lower(tag.substr(0, nameEnd));
    if (name == "color") {
        Color c;
        if (!ParseColor(ValueOf(tag), c)) return false;
        st.colors.emplace_back(c, true);
    } else if (name == "/color") {
        // The bottom entry is the base style, so a surplus closing tag is accepted without effect.
        if (st.colors.size() > 1) st.colors.pop_back();
    } else if (name == "size") {
        std::string_view v = Trim(ValueOf(tag));
        float n = 0.0f;
        const float base = m_settings.fontSize;
        if (!v.empty() && v.back() == '%') {
            if (!ParseNumber(v.substr(0, v.size() - 1), n)) return false;
            // Percentages refer to the base font size, not the enclosing tag: 50% inside 50% at
            // base 36 is still 18.
            st.sizes.push_back(std::max(0.0f, base * n / 100.0f));
        } else if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
            if (!ParseNumber(v, n)) return false;
            // A signed number is relative to the size in force, so +4 inside a size of 20 gives
            // 24. Negative results stop at 0.
            st.sizes.push_back(std::max(0.0f, st.sizes.back() + n));
        } else {
            if (!ParseNumber(v, n)) return false;
            st.sizes.push_back(std::max(0.0f, n));
        }
    } else if (name == "/size") {
        if (st.sizes.size() > 1) st.sizes.pop_back();
    } else if (name == "sprite") {
        const size_t at = tag.find(" name=");
        // Looking for the name attribute with its leading space skips an asset value written
        // before it. Without a name the tag is swallowed and nothing is added.
        if (at != std::string_view::npos) {
            const std::string_view picture = ValueOf(tag.substr(at + 1));
            if (!picture.empty()) AddSprite(picture, st.Current());
        }
    } else if (name == "link") {
        // The index is taken before the id is appended, so it points at the new entry of m_links.
        st.links.push_back(static_cast<int>(m_links.size()));
        m_links.emplace_back(ValueOf(tag));
    } else if (name == "/link") {
        if (st.links.size() > 1) st.links.pop_back();
    } else if (name == "br") {
        AddText("\n", st.Current());
    } else if (name == "b" || name == "/b" || name == "i" || name == "/i" || name == "u" ||
               name == "/u" || name == "s" || name == "/s") {
        // Accepted so texts written for richer renderers read cleanly.
    } else {
        return false;
    }
    return true;
}

// Rebuilds everything derived from the source, then works out the preferred width.
void TextLayout::Parse() {
    m_plain.clear();
    m_styles.clear();
    m_atoms.clear();
    m_sprites.clear();
    m_spriteSizes.clear();
    m_links.clear();
    TagState st;
    // White with a false flag means no tag chose a colour, which keeps it distinct from a white
    // that was asked for.
    st.colors.emplace_back(Color::White(), false);
    st.sizes.push_back(m_settings.fontSize);
    st.links.push_back(-1);
    const std::string_view text = m_source;
    size_t i = 0;
    while (i < text.size()) {
        if (m_settings.rich && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                // A second opening bracket before the closing one means the first was plain text,
                // as in "a < b" followed by a real tag.
                if (tag.find('<') == std::string_view::npos) {
                    if (Lower(tag) == "noparse") {
                        const size_t end = text.find("</noparse>", close + 1);
                        const size_t stop = end == std::string_view::npos ? text.size() : end;
                        AddText(text.substr(close + 1, stop - close - 1), st.Current());
                        // 10 is the length of the closing noparse tag. Without that tag the rest
                        // of the text is taken literally.
                        i = end == std::string_view::npos ? text.size() : end + 10;
                        continue;
                    }
                    if (ParseTag(tag, st)) {
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // Searching from i + 1 lets a refused tag's own bracket go out as text and guarantees that
        // the loop advances.
        size_t j = m_settings.rich ? text.find('<', i + 1) : std::string_view::npos;
        if (j == std::string_view::npos) j = text.size();
        AddText(text.substr(i, j - i), st.Current());
        i = j;
    }
    // Widest line with only the written breaks.
    m_preferredWidth = 0.0f;
    float line = 0.0f, trailing = 0.0f;
    for (const Atom& a : m_atoms) {
        if (a.cp == '\n') {
            m_preferredWidth = std::max(m_preferredWidth, line - trailing);
            line = trailing = 0.0f;
            continue;
        }
        line += a.advance;
        trailing = a.sprite < 0 && IsBlank(a.cp) ? trailing + a.advance : 0.0f;
    }
    // The last line has no break after it and is counted here.
    m_preferredWidth = std::max(m_preferredWidth, line - trailing);
}

// Splits the atoms into lines greedily, filling only begin and end. No atoms give no lines, while
// a text ending in a break gets an empty last line. An infinite width leaves just the written
// breaks.
void TextLayout::BreakLines(float maxWidth, std::vector<Line>& out) const {
    out.clear();
    if (m_atoms.empty()) return;
    // Absorbs rounding in the summed advances, so a box exactly as wide as its text does not wrap
    // it.
    constexpr float EPSILON = 0.001f;
    Line line;
    float x = 0.0f;
    // The largest size_t stands for no break point on this line; it fails the lastBreak <= k test
    // below.
    size_t lastBreak = std::numeric_limits<size_t>::max();
    for (size_t k = 0; k < m_atoms.size(); ++k) {
        const Atom& a = m_atoms[k];
        if (a.cp == '\n') {
            line.end = k;
            out.push_back(line);
            line = Line{};
            line.begin = k + 1;
            x = 0.0f;
            lastBreak = std::numeric_limits<size_t>::max();
            continue;
        }
        const bool blank = a.sprite < 0 && IsBlank(a.cp);
        const bool wide = a.sprite < 0 && TextMetrics::IsWide(a.cp);
        if (wide && k > line.begin) lastBreak = k;  // wide scripts break between any two
        // Blanks may hang over the edge, and the first atom of a line is taken however narrow the
        // box, so each line makes progress.
        if (m_settings.wrap && !blank && k > line.begin && x + a.advance > maxWidth + EPSILON) {
            // With advances of 10 and a width of 50, "aaa bbb" overflows at k = 5; the blank set
            // lastBreak to 4, so the line is cut there and the first b moves down. A word with no
            // break point is split at k.
            const size_t cut = lastBreak > line.begin && lastBreak <= k ? lastBreak : k;
            line.end = cut;
            out.push_back(line);
            line = Line{};
            line.begin = cut;
            x = 0.0f;
            // Atoms between the cut and k now open the new line, so their width is summed again.
            for (size_t m = cut; m < k; ++m)
                x += m_atoms[m].advance;
            lastBreak = std::numeric_limits<size_t>::max();
        }
        x += a.advance;
        if (blank || wide) lastBreak = k + 1;
    }
    line.end = m_atoms.size();
    out.push_back(line);
}

// The largest size on the line decides its height and ascent. Line spacing scales the height only.
void TextLayout::MeasureLine(Line& line) const {
    ITextMetrics& metrics = TextMetrics::Get();
    float width = 0.0f, trailing = 0.0f, height = 0.0f, ascent = 0.0f;
    for (size_t k = line.begin; k < line.end; ++k) {
        const Atom& a = m_atoms[k];
        const float size = m_styles[a.style].size;
        height = std::max(height, metrics.LineHeight(TextMetrics::Face(m_settings.font), size));
        ascent = std::max(ascent, metrics.Ascent(TextMetrics::Face(m_settings.font), size));
        width += a.advance;
        trailing = a.sprite < 0 && IsBlank(a.cp) ? trailing + a.advance : 0.0f;
    }
    // An empty line has no atom to take a size from, so it gets the height of the base font.
    if (line.begin == line.end) {
        height = metrics.LineHeight(TextMetrics::Face(m_settings.font), m_settings.fontSize);
        ascent = metrics.Ascent(TextMetrics::Face(m_settings.font), m_settings.fontSize);
    }
    line.width = width - trailing;
    line.height = height * m_settings.lineSpacing;
    line.ascent = ascent;
}

// Remembers one answer, valid for the same width and text version. Lines go to m_scratch so that
// the placed m_lines survive the question.
float TextLayout::HeightAt(float width) {
    if (width == m_heightAtWidth && m_heightAtVersion == m_version) return m_heightAt;
    BreakLines(m_settings.wrap ? width : std::numeric_limits<float>::infinity(), m_scratch);
    float height = 0.0f;
    for (Line& line : m_scratch) {
        MeasureLine(line);
        height += line.height;
    }
    m_heightAtWidth = width;
    m_heightAtVersion = m_version;
    m_heightAt = height;
    return height;
}

// Measures all lines first, because vertical alignment needs the total height, then places them
// from the top down. Text larger than the box is not cut.
void TextLayout::Layout(const Rect& box) {
    m_box = box;
    BreakLines(m_settings.wrap ? box.width : std::numeric_limits<float>::infinity(), m_lines);
    m_height = 0.0f;
    for (Line& line : m_lines) {
        MeasureLine(line);
        m_height += line.height;
    }
    // For a box from 0 to 100 and 60 of text, the first top is 100, 80 or 60 for top, middle and
    // bottom.
    float top = m_settings.valign == TextVAlign::TOP      ? box.YMax()
                : m_settings.valign == TextVAlign::MIDDLE ? box.Center().y + m_height * 0.5f
                                                          : box.y + m_height;
    m_runs.clear();
    m_linkBoxes.clear();
    for (Line& line : m_lines) {
        line.top = top;
        line.x = m_settings.align == TextAlign::LEFT     ? box.x
                 : m_settings.align == TextAlign::CENTER ? box.x + (box.width - line.width) * 0.5f
                                                         : box.XMax() - line.width;
        top -= line.height;
        // Trailing blanks are not drawn.
        size_t end = line.end;
        while (end > line.begin && m_atoms[end - 1].sprite < 0 && IsBlank(m_atoms[end - 1].cp)) {
            --end;
        }
        float pen = line.x;
        size_t k = line.begin;
        while (k < end) {
            const Atom& first = m_atoms[k];
            const Style& style = m_styles[first.style];
            Run run;
            run.color = style.color;
            run.hasColor = style.hasColor;
            run.fontSize = style.size;
            run.link = style.link;
            run.ascent = line.ascent;
            if (first.sprite >= 0) {
                // A picture is a run of its own, centred on the line's height.
                const Vector2 size = m_spriteSizes[first.sprite];
                run.picture = m_sprites[first.sprite];
                run.box = {pen, line.top - line.height * 0.5f - size.y * 0.5f, size.x, size.y};
                pen += first.advance;
                ++k;
            } else {
                const float start = pen;
                const size_t from = first.byte;
                size_t m = k;
                // Gathers text of one style; the first atom always qualifies, so m - 1 is valid
                // below. With no picture between them the atoms' bytes are adjacent in m_plain and
                // can be copied as one slice.
                while (m < end && m_atoms[m].sprite < 0 && m_atoms[m].style == first.style) {
                    pen += m_atoms[m].advance;
                    ++m;
                }
                const Atom& last = m_atoms[m - 1];
                run.text.assign(m_plain, from, last.byte + last.bytes - from);
                run.box = {start, line.top - line.height, pen - start, line.height};
                k = m;
            }
            // A link that spans lines, styles or pictures gets one box for each run.
            if (run.link >= 0) m_linkBoxes.push_back({run.link, run.box});
            m_runs.push_back(std::move(run));
        }
    }
}

// Counts code points line by line, passing over pictures but adding their width to the pen.
Rect TextLayout::CaretBox(size_t index) const {
    size_t cp = 0;
    for (size_t l = 0; l < m_lines.size(); ++l) {
        const Line& line = m_lines[l];
        float pen = line.x;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Atom& a = m_atoms[k];
            if (a.sprite >= 0) {
                pen += a.advance;
                continue;
            }
            if (cp == index) return {pen, line.top - line.height, 0.0f, line.height};
            ++cp;
            pen += a.advance;
        }
        const bool hardBreak = line.end < m_atoms.size() && m_atoms[line.end].cp == '\n';
        // An index at an automatic wrap stays at the end of the upper line, because this test
        // comes before the next line is looked at. On the last line it also catches indices beyond
        // the text.
        if (cp == index || l + 1 == m_lines.size()) {
            return {pen, line.top - line.height, 0.0f, line.height};
        }
        // A written break is a code point of the shown text although no line contains it.
        if (hardBreak) ++cp;
    }
    // No text: where the first character would go.
    const float height =
        TextMetrics::Get().LineHeight(TextMetrics::Face(m_settings.font), m_settings.fontSize) *
        m_settings.lineSpacing;
    const float x = m_settings.align == TextAlign::LEFT     ? m_box.x
                    : m_settings.align == TextAlign::CENTER ? m_box.Center().x
                                                            : m_box.XMax();
    const float top = m_settings.valign == TextVAlign::TOP      ? m_box.YMax()
                      : m_settings.valign == TextVAlign::MIDDLE ? m_box.Center().y + height * 0.5f
                                                                : m_box.y + height;
    return {x, top - height, 0.0f, height};
}

// Lines run downwards, so the first whose bottom is not above the point is the one; points above
// the text fall to the first line. Lines passed over are still walked to keep cp right.
size_t TextLayout::IndexAt(Vector2 point) const {
    size_t cp = 0;
    for (size_t l = 0; l < m_lines.size(); ++l) {
        const Line& line = m_lines[l];
        const bool under = point.y >= line.top - line.height || l + 1 == m_lines.size();
        float pen = line.x;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Atom& a = m_atoms[k];
            if (a.sprite < 0) {
                // The middle of a character decides: one starting at 20 with advance 10 gives its
                // own index at x = 24 and the next at x = 26.
                if (under && point.x < pen + a.advance * 0.5f) return cp;
                ++cp;
            }
            pen += a.advance;
        }
        if (under) return cp;
        if (line.end < m_atoms.size() && m_atoms[line.end].cp == '\n') ++cp;
    }
    return 0;
}

// Tests the boxes of the last Layout in order; the result indexes Links().
int TextLayout::LinkAt(Vector2 point) const {
    for (const LinkBox& b : m_linkBoxes) {
        if (b.box.Contains(point)) return b.link;
    }
    return -1;
}

}  // namespace engine
