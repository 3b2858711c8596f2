/*
 * Watches the label's text and shortens it when it changes. Update compares against
 * m_cachedString, which holds the last text handled, so the measuring in Refresh is not repeated
 * every frame.
 */
#include "ui/widgets/TextWidthLimit.h"

#include "engine/Node.h"
#include "engine/Utf8.h"

namespace tessel {

void TextWidthLimit::Start() {
    m_text = GetNode()->GetComponent<engine::Label>();
    m_rectTransform = GetNode();
    if (const engine::Label* label = m_text.Get()) m_ellipsisWidth = label->MeasureWidth(ELLIPSIS);
}

void TextWidthLimit::Update() {
    engine::Label* label = m_text.Get();
    if (!label || label->GetText() == m_cachedString) return;
    m_cachedString = label->GetText();
    Refresh();
}

void TextWidthLimit::maxWidth(float value) {
    m_maxWidth = value;
    Refresh();
}

float TextWidthLimit::Limit() const {
    if (m_maxWidth > 0.0f) return m_maxWidth;
    const engine::Node* node = m_rectTransform.Get();
    return node ? node->GetRect().width : 0.0f;
}

// Cuts on whole characters, never inside one.
void TextWidthLimit::Refresh() {
    engine::Label* label = m_text.Get();
    const float limit = Limit();
    if (!label || label->GetPreferredWidth() <= limit) return;
    const std::string full = m_cachedString;
    const size_t length = engine::utf8::Count(full);
    // Tries one character less each time: for 5 characters n runs 4, 3, 2, 1, 0. The test comes
    // before the decrement, so the unsigned n never wraps inside the loop.
    for (size_t n = length; n-- > 0;) {
        const std::string shown = full.substr(0, engine::utf8::OffsetOf(full, n));
        label->SetText(shown);
        if (limit > label->GetPreferredWidth() + m_ellipsisWidth) {
            // The cut text becomes the cached one; otherwise the next Update would take it for a
            // new text.
            m_cachedString = shown + ELLIPSIS;
            label->SetText(m_cachedString);
            return;
        }
    }
}

}  // namespace tessel
