#pragma once

#include <string>
#include <string_view>

#include "engine/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A text in the node's rectangle: plain, or rich (colour, size, inline pictures and links; see
// TextLayout) when `richText` is on. The layout is kept and redone only when the text, a style
// setting, the rectangle's size or the front end's metrics change.
class Label : public Graphic {
public:
    Label() { m_raycastTarget = false; }

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);

    const std::string& GetFont() const { return m_settings.font; }
    void SetFont(std::string font) { m_settings.font = std::move(font); }
    float GetFontSize() const { return m_settings.fontSize; }
    void SetFontSize(float size) { m_settings.fontSize = size < 0.0f ? 0.0f : size; }
    bool IsRichText() const { return m_settings.rich; }
    void SetRichText(bool rich) { m_settings.rich = rich; }
    bool GetWrap() const { return m_settings.wrap; }
    void SetWrap(bool wrap) { m_settings.wrap = wrap; }
    float GetLineSpacing() const { return m_settings.lineSpacing; }
    void SetLineSpacing(float spacing) { m_settings.lineSpacing = spacing; }
    TextAlign GetAlignment() const { return m_settings.align; }
    void SetAlignment(TextAlign align) { m_settings.align = align; }
    TextVAlign GetVerticalAlignment() const { return m_settings.valign; }
    void SetVerticalAlignment(TextVAlign valign) { m_settings.valign = valign; }
    const std::string& GetSpriteAtlas() const { return m_settings.spriteAtlas; }
    void SetSpriteAtlas(std::string atlas) { m_settings.spriteAtlas = std::move(atlas); }

    // Width of the widest line when nothing wraps, and the height at the rectangle's width.
    float GetPreferredWidth() const;
    float GetPreferredHeight() const;
    // Width of another text set in this label's style (rich when the label is).
    float MeasureWidth(std::string_view text) const;

    // Links of a rich text, in the order they appear.
    int GetLinkCount() const;
    const std::string& GetLinkId(int index) const;
    // The link under a canvas point, or -1.
    int FindLink(Vector2 world) const;

    int GetLineCount() const;
    // The caret's box before code point `index` of the shown text, in the node's local space.
    Rect GetCaretRect(size_t index) const;
    // The code-point index of the shown text whose caret position is nearest a canvas point.
    size_t GetCharacterIndexAt(Vector2 world) const;
    // The laid-out text, for tools and tests.
    const TextLayout& GetLayout() const;

    void Draw(DrawList& list, const DrawState& state) const override;

private:
    TextLayout& Ensure() const;

    std::string m_text;
    TextLayout::Settings m_settings;
    mutable TextLayout m_layout;
    mutable Rect m_laidOutRect{0, 0, -1, -1};
    mutable uint32_t m_laidOutVersion = 0;
    mutable bool m_laidOut = false;
};

}  // namespace engine
