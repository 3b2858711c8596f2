#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Math.h"

namespace engine {

// Lays a text out in lines inside a box: rich-text tags, explicit and automatic line breaks,
// alignment, inline pictures and links. Labels keep one and redo it only when something that
// changes the result changes.
//
// Rich text understands <color=#RRGGBB> / <color=#RRGGBBAA> / <color=red> ... </color>,
// <size=N%> / <size=N> / <size=+N> ... </size>, <sprite name="X"> (also written
// <sprite="Asset" name="X">), <link="id"> ... </link>, <br>, <noparse> ... </noparse>, and takes
// <b>, <i>, <u>, <s> without effect. Any other tag shows as written.
class TextLayout {
public:
    struct Settings {
        std::string font = "Text";
        float fontSize = 36.0f;
        bool rich = false;
        bool wrap = true;
        float lineSpacing = 1.0f;  // multiple of the natural line height
        TextAlign align = TextAlign::LEFT;
        TextVAlign valign = TextVAlign::TOP;
        std::string spriteAtlas = "Atlases/UI";  // where <sprite name="X"> pictures live
        bool operator==(const Settings&) const = default;
    };

    // A piece of one line drawn in one go: text of one style, or one inline picture.
    struct Run {
        Rect box;             // in the layout's space (the box handed to Layout)
        std::string text;     // empty for a picture
        std::string picture;  // set for an inline picture
        Color color;          // the tag's colour; white where no tag set one
        bool hasColor = false;
        float fontSize = 0.0f;
        float ascent = 0.0f;  // baseline below the top of the box
        int link = -1;
    };
    struct LinkBox {
        int link;
        Rect box;
    };

    // Reads the text (and tags, when rich). Cheap to call again with the same input.
    void SetText(std::string_view text, const Settings& settings);
    // Changes whenever the text is read anew.
    uint32_t Version() const { return m_version; }
    // Lines inside `box` (its width limits wrapping).
    void Layout(const Rect& box);

    const std::vector<Run>& Runs() const { return m_runs; }
    const std::vector<LinkBox>& LinkBoxes() const { return m_linkBoxes; }
    // Link ids in order of appearance ("" for a link written without one).
    const std::vector<std::string>& Links() const { return m_links; }
    int LineCount() const { return static_cast<int>(m_lines.size()); }
    float Height() const { return m_height; }  // of the last Layout
    // Width of the widest line without automatic breaks.
    float PreferredWidth() const { return m_preferredWidth; }
    // Height the text needs when wrapped at this width.
    float HeightAt(float width);
    // The text as shown, tags removed.
    const std::string& PlainText() const { return m_plain; }
    // Left edge of the code point `index` of the shown text on its line, and that line's
    // vertical extent, in layout space; after the last code point for index >= count.
    Rect CaretBox(size_t index) const;
    // The code-point index whose caret position is nearest a point of layout space: on the
    // line under it (the first or last line beyond them).
    size_t IndexAt(Vector2 point) const;
    // The link at a point of layout space, or -1.
    int LinkAt(Vector2 point) const;

    static bool ParseColor(std::string_view text, Color& out);

private:
    struct Style {
        Color color;
        bool hasColor = false;
        float size = 0.0f;
        int link = -1;
    };
    struct Atom {
        char32_t cp = 0;  // 0 for a picture, '\n' for a break
        uint16_t style = 0;
        int sprite = -1;
        float advance = 0.0f;
        uint32_t byte = 0;  // where its code point starts in m_plain
        uint32_t bytes = 0;
    };
    struct Line {
        size_t begin = 0, end = 0;  // atoms; end excludes the break
        float width = 0.0f;         // trailing blanks not counted
        float height = 0.0f, ascent = 0.0f;
        float top = 0.0f, x = 0.0f;  // placed by Layout
    };

    struct TagState {
        std::vector<std::pair<Color, bool>> colors;
        std::vector<float> sizes;
        std::vector<int> links;
        Style Current() const;
    };

    void Parse();
    uint16_t StyleIndex(const Style& s);
    void AddText(std::string_view text, const Style& style);
    void AddSprite(std::string_view name, const Style& style);
    bool ParseTag(std::string_view tag, TagState& state);
    void BreakLines(float maxWidth, std::vector<Line>& out) const;
    void MeasureLine(Line& line) const;

    std::string m_source;
    Settings m_settings;
    bool m_parsed = false;
    uint32_t m_metricsGeneration = 0;
    uint32_t m_version = 0;
    Rect m_box;
    std::string m_plain;
    std::vector<Style> m_styles;
    std::vector<Atom> m_atoms;
    std::vector<std::string> m_sprites;  // picture paths
    std::vector<Vector2> m_spriteSizes;
    std::vector<std::string> m_links;
    float m_preferredWidth = 0.0f;

    std::vector<Line> m_lines;
    std::vector<Line> m_scratch;
    std::vector<Run> m_runs;
    std::vector<LinkBox> m_linkBoxes;
    float m_height = 0.0f;
    float m_heightAtWidth = -1.0f;  // HeightAt's last question and answer
    float m_heightAt = 0.0f;
    uint32_t m_heightAtVersion = 0;
};

}  // namespace engine
