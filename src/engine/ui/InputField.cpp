#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {

namespace {
constexpr float BLINK_PERIOD = 1.0f;
constexpr float CARET_WIDTH = 3.0f;

std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();)
        out += utf8::Next(s, i);
    return out;
}

std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s)
        utf8::Append(out, c);
    return out;
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    // The caret is a thin flat quad over the text, shown while focused.
    Node* parent = m_textComponent ? m_textComponent->GetNode() : GetNode();
    m_caretNode = Node::Create("Caret", parent);
    m_caretNode->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto* image = m_caretNode->AddComponent<Image>();
    image->SetRaycastTarget(false);
    image->SetColor(m_textComponent ? m_textComponent->GetColor() : Color::Black());
    m_caretNode->SetActive(false);
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (IsFocused()) EndEdit();
}

void InputField::OnDestroy() {
    if (s_focused == this) s_focused = nullptr;
}

void InputField::SetContentType(ContentType type) {
    m_contentType = type;
    Set(m_text, true);
}

void InputField::SetCharacterLimit(int limit) {
    m_characterLimit = limit < 0 ? 0 : limit;
    Set(m_text, true);
}

void InputField::SetTextComponent(Label* label) {
    m_textComponent = label;
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    m_placeholder = placeholder;
    Show();
}

bool InputField::Accepts(char32_t c, size_t at, const std::u32string& text) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (m_contentType) {
        case ContentType::STANDARD:
            return true;
        case ContentType::ALPHANUMERIC:
            return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        case ContentType::INTEGER:
            if (c == '-') return at == 0 && text.find(U'-') == std::u32string::npos;
            return IsDigit(c) && !(at == 0 && !text.empty() && text[0] == '-');
        case ContentType::DECIMAL:
            if (c == '-') return at == 0 && text.find(U'-') == std::u32string::npos;
            if (c == '.') return text.find(U'.') == std::u32string::npos;
            return IsDigit(c) && !(at == 0 && !text.empty() && text[0] == '-');
    }
    return false;
}

std::u32string InputField::Clean(const std::u32string& text) const {
    std::u32string out;
    for (char32_t c : text) {
        if (m_characterLimit > 0 && out.size() >= static_cast<size_t>(m_characterLimit)) break;
        if (Accepts(c, out.size(), out)) out += c;
    }
    return out;
}

void InputField::Set(const std::string& text, bool notify) {
    m_chars = Clean(Decode(text));
    const std::string cleaned = Encode(m_chars);
    m_caret = std::min(m_caret, m_chars.size());
    const bool changed = cleaned != m_text;
    m_text = cleaned;
    Show();
    if (changed && notify) OnValueChanged.Raise(m_text);
}

void InputField::SetCaretPosition(size_t caret) {
    m_caret = std::min(caret, m_chars.size());
    m_blink = 0.0f;
    PlaceCaret();
}

void InputField::Show() {
    if (m_textComponent) m_textComponent->SetText(m_text);
    if (m_placeholder) m_placeholder->SetEnabled(m_text.empty());
    PlaceCaret();
}

void InputField::PlaceCaret() {
    if (!m_caretNode) return;
    const bool visible = IsFocused() && std::fmod(m_blink, BLINK_PERIOD) < BLINK_PERIOD * 0.5f;
    m_caretNode->SetActive(visible);
    if (!visible) return;
    Rect box{0, 0, 0, 36.0f};
    if (m_textComponent) box = m_textComponent->GetCaretRect(m_caret);
    m_caretNode->SetSizeDelta({CARET_WIDTH, box.height});
    // Anchored at the middle of the text's rectangle.
    const Vector2 centre = m_caretNode->GetParent()->GetRect().Center();
    m_caretNode->SetAnchoredPosition(Vector2{box.x, box.y + box.height * 0.5f} - centre);
}

void InputField::Focus() {
    if (IsFocused() || !IsInteractable()) return;
    if (s_focused) s_focused->EndEdit();
    s_focused = this;
    m_original = m_text;
    m_caret = m_chars.size();
    m_blink = 0.0f;
    PlaceCaret();
}

void InputField::EndEdit(bool cancel) {
    if (!IsFocused()) return;
    s_focused = nullptr;
    if (cancel) {
        Set(m_original, true);
    } else {
        OnEndEdit.Raise(m_text);
    }
    PlaceCaret();
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    m_pressedThisFrame = true;
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == 0) Focus();
}

void InputField::Update() {
    Selectable::Update();
    const bool pressedHere = m_pressedThisFrame;
    m_pressedThisFrame = false;
    if (!IsFocused()) return;
    if (!IsInteractable()) {
        EndEdit();
        return;
    }
    if (Input::GetPointerButtonDown(0) && !pressedHere) {
        EndEdit();
        return;
    }
    if (Input::GetKeyDown(Key::ESCAPE)) {
        EndEdit(true);
        return;
    }
    std::u32string chars = m_chars;
    size_t caret = m_caret;
    for (char32_t c : Decode(Input::TextTyped())) {
        if (m_characterLimit > 0 && chars.size() >= static_cast<size_t>(m_characterLimit)) break;
        if (!Accepts(c, caret, chars)) continue;
        chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(caret), c);
        ++caret;
    }
    if (Input::GetKeyDown(Key::BACKSPACE) && caret > 0) {
        chars.erase(--caret, 1);
    }
    if (Input::GetKeyDown(Key::DELETE) && caret < chars.size()) chars.erase(caret, 1);
    if (Input::GetKeyDown(Key::LEFT) && caret > 0) --caret;
    if (Input::GetKeyDown(Key::RIGHT) && caret < chars.size()) ++caret;
    if (Input::GetKeyDown(Key::HOME)) caret = 0;
    if (Input::GetKeyDown(Key::END)) caret = chars.size();
    if (chars != m_chars || caret != m_caret) m_blink = 0.0f;
    m_caret = caret;
    if (chars != m_chars) {
        // Deleting can leave a text the content type would not take ("-" before digits
        // removed, say); cleaning keeps it valid.
        Set(Encode(chars), true);
        m_caret = std::min(caret, m_chars.size());
    }
    if (Input::GetKeyDown(Key::RETURN)) {
        EndEdit();
        return;
    }
    m_blink += Time::UnscaledDeltaTime();
    PlaceCaret();
}

}  // namespace engine
