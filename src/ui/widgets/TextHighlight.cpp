/*
 * Turns brace markers in a label's text into colour tags, both on enable and at start; the second
 * pass finds no braces left.
 */
#include "ui/widgets/TextHighlight.h"

#include <cstdio>

#include "engine/Node.h"
#include "engine/ui/Label.h"

namespace tessel {

std::string TextHighlight::GetString(std::string_view str, engine::Color color) {
    // The tag has no alpha part, so the colour's alpha is dropped. Pure red gives
    // "<color=#ff0000>", 15 characters, well within the buffer.
    const engine::Color32 c = engine::Color32::From(color);
    char open[32];
    std::snprintf(open, sizeof open, "<color=#%02x%02x%02x>", c.r, c.g, c.b);
    std::string out;
    out.reserve(str.size());
    // Braces are replaced one by one without matching pairs, so a lone "{" opens a colour that
    // nothing closes.
    for (const char ch : str) {
        if (ch == '{') {
            out += open;
        } else if (ch == '}') {
            out += "</color>";
        } else {
            out += ch;
        }
    }
    return out;
}

void TextHighlight::Apply(engine::Label* label, std::string_view str, engine::Color color) {
    // The new string is finished before SetText runs, so `str` may be a view of the label's own
    // text.
    if (label) label->SetText(GetString(str, color));
}

void TextHighlight::Start() {
    Rewrite();
}

void TextHighlight::OnEnable() {
    Rewrite();
}

void TextHighlight::Rewrite() {
    if (engine::Label* label = GetNode()->GetComponent<engine::Label>())
        Apply(label, label->GetText(), m_highlightColor);
}

}  // namespace tessel
