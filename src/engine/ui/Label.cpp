/*
 * Turns a text and its style settings into a laid-out text, answers measuring and hit-test
 * questions from it, and emits draw commands for it. Setters only store values; the work happens
 * at the next query or draw. Sizes and the link count need only the text handed to the layout,
 * while carets, lines, hit tests and drawing go through Ensure, which also places the text in the
 * node's rectangle.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/DrawList.h"
#include "engine/Node.h"
#include "engine/TextMetrics.h"

namespace engine {

void Label::SetText(std::string text) {
    m_text = std::move(text);
}

TextLayout& Label::Ensure() const {
    // SetText on the layout returns at once when nothing it reads has changed.
    m_layout.SetText(m_text, m_settings);
    const Rect rect = GetNode() ? GetNode()->GetRect() : Rect{};
    // The version is compared after SetText above, so a change that call makes is seen here.
    if (!m_laidOut || rect != m_laidOutRect || m_layout.Version() != m_laidOutVersion) {
        m_layout.Layout(rect);
        m_laidOut = true;
        m_laidOutRect = rect;
        // Read again after Layout, so a version moved by the placing itself does not force another
        // one next time.
        m_laidOutVersion = m_layout.Version();
    }
    return m_layout;
}

float Label::GetPreferredWidth() const {
    m_layout.SetText(m_text, m_settings);
    return m_layout.PreferredWidth();
}

float Label::GetPreferredHeight() const {
    m_layout.SetText(m_text, m_settings);
    return m_layout.HeightAt(GetNode() ? GetNode()->GetRect().width : 0.0f);
}

// Uses a scratch layout, so the label's own cached text and placing stay untouched.
float Label::MeasureWidth(std::string_view text) const {
    TextLayout scratch;
    scratch.SetText(text, m_settings);
    return scratch.PreferredWidth();
}

int Label::GetLinkCount() const {
    m_layout.SetText(m_text, m_settings);
    return static_cast<int>(m_layout.Links().size());
}

const std::string& Label::GetLinkId(int index) const {
    // Static, so the reference returned for an index out of range stays valid after the call.
    static const std::string NONE;
    const auto& links = Ensure().Links();
    return index >= 0 && index < static_cast<int>(links.size()) ? links[index] : NONE;
}

int Label::FindLink(Vector2 world) const {
    if (!GetNode()) return -1;
    return Ensure().LinkAt(GetNode()->InverseTransformPoint(world));
}

int Label::GetLineCount() const {
    return Ensure().LineCount();
}

Rect Label::GetCaretRect(size_t index) const {
    return Ensure().CaretBox(index);
}

size_t Label::GetCharacterIndexAt(Vector2 world) const {
    if (!GetNode()) return 0;
    return Ensure().IndexAt(GetNode()->InverseTransformPoint(world));
}

const TextLayout& Label::GetLayout() const {
    return Ensure();
}

void Label::Draw(DrawList& list, const DrawState& state) const {
    const Color base = DrawColor(state);
    if (base.a <= 0.0f || m_text.empty()) return;
    const Node& node = *GetNode();
    const TextLayout& layout = Ensure();
    const Affine2& m = node.LocalToWorld();
    // The absolute value keeps font sizes positive on a node flipped vertically: size 20 at scale
    // -1.5 gives 30.
    const float scale = std::fabs(node.GetLossyScale().y);
    for (const TextLayout::Run& run : layout.Runs()) {
        DrawCommand& c = list.Next();
        c.node = &node;
        c.source = this;
        const Rect& b = run.box;
        c.corners[0] = m.Apply({b.x, b.y});
        c.corners[1] = m.Apply({b.x, b.YMax()});
        c.corners[2] = m.Apply({b.XMax(), b.YMax()});
        c.corners[3] = m.Apply({b.XMax(), b.y});
        if (!run.picture.empty()) {
            // Inline pictures keep their own colours; only the opacity follows the label.
            c.kind = DrawCommand::Kind::QUAD;
            c.picture = run.picture;
            c.color = Color::White().WithAlpha(base.a);
        } else {
            c.kind = DrawCommand::Kind::TEXT;
            c.text = run.text;
            c.font = TextMetrics::Face(m_settings.font);
            c.fontSize = run.fontSize * scale;
            c.baseline = run.ascent * scale;
            // A run's own colour is multiplied by the tint, and its alpha by the label's final
            // alpha: 0.5 in a label at 0.5 draws at 0.25.
            c.color = run.hasColor ? Color{run.color.r * m_tint.r, run.color.g * m_tint.g,
                                           run.color.b * m_tint.b, run.color.a * base.a}
                                   : base;
            c.align = m_settings.align;
            c.valign = m_settings.valign;
        }
    }
}

}  // namespace engine
