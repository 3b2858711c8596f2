/*
 * Edits one line of text, held both as UTF-8 for callers and as code points for caret arithmetic.
 * Setters and typing both end in Set, which filters the text, stores the two forms, refreshes the
 * label and then notifies. Each refresh runs through PlaceCaret, which first settles the sideways
 * scroll and then positions the caret. One static pointer names the focused field, so focusing
 * another field ends the first one's edit, and Update reads the keyboard only while its own field
 * is focused.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {

namespace {
// In seconds; the caret shows during the first half of each period.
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
    // The caret is a thin flat quad over the text, shown while focused; it rides on the text's
    // node so it slides with the text.
    Label* label = m_textComponent.Get();
    Node* caret = Node::Create("Caret", label ? label->GetNode() : GetNode());
    m_caretNode = caret;
    caret->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto* image = caret->AddComponent<Image>();
    image->SetRaycastTarget(false);
    image->SetColor(label ? label->GetColor() : Color::Black());
    caret->SetActive(false);
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Ending the edit here still raises OnEndEdit, so a field switched off while being typed in
    // reports its text.
    if (IsFocused()) EndEdit();
}

// Clears the shared pointer directly instead of calling EndEdit, so no event is raised from here.
void InputField::OnDestroy() {
    if (s_focused == this) s_focused = nullptr;
}

InputField::~InputField() {
    // A field freed without OnDestroy (it never woke) must not stay focused.
    if (s_focused == this) s_focused = nullptr;
}

// Running the current text through Set again drops what the new type refuses, and listeners hear
// of it if anything was lost.
void InputField::SetContentType(ContentType type) {
    m_contentType = type;
    Set(m_text, true);
}

void InputField::SetCharacterLimit(int limit) {
    m_characterLimit = limit < 0 ? 0 : limit;
    Set(m_text, true);
}

void InputField::SetTextComponent(Label* label) {
    // Scrolling moves the label's node, so a label being replaced gets its unscrolled x back; its
    // y was never changed.
    if (Label* old = m_textComponent.Get(); old && old != label) {
        Node* node = old->GetNode();
        node->SetAnchoredPosition({m_textBaseX, node->GetAnchoredPosition().y});
    }
    m_textComponent = label;
    m_scroll = 0.0f;
    if (label) {
        // What the player typed shows as typed, on one line, and caret indices match it.
        label->SetRichText(false);
        label->SetWrap(false);
        m_textBaseX = label->GetNode()->GetAnchoredPosition().x;
        if (Node* caret = m_caretNode.Get()) {
            caret->SetParent(label->GetNode(), false);
            if (auto* image = caret->GetComponent<Image>()) image->SetColor(label->GetColor());
        }
    }
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    m_placeholder = placeholder;
    Show();
}

// Judges one character against the text as it stands before insertion, with `at` the index where
// it would go. Control characters are refused for every content type.
bool InputField::Accepts(char32_t c, size_t at, const std::u32string& text) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (m_contentType) {
        case ContentType::STANDARD:
            return true;
        case ContentType::ALPHANUMERIC:
            return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        case ContentType::INTEGER:
        case ContentType::DECIMAL: {
            if (c == '-') return at == 0 && text.find(U'-') == std::u32string::npos;
            // Nothing goes in front of a leading minus.
            if (at == 0 && !text.empty() && text[0] == '-') return false;
            if (c == '.') {
                return m_contentType == ContentType::DECIMAL &&
                       text.find(U'.') == std::u32string::npos;
            }
            return IsDigit(c);
        }
    }
    return false;
}

// Rebuilds the text one character at a time, judging each against what has been kept so far. As
// DECIMAL, "1-2.3.4" becomes "12.34": the minus is not first and the second point is a repeat. A
// limit of 0 means no limit.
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
    // Compared before m_text is overwritten; the event comes last, so listeners find the text,
    // caret and label already updated.
    const bool changed = cleaned != m_text;
    m_text = cleaned;
    Show();
    if (changed && notify) OnValueChanged.Raise(m_text);
}

void InputField::SetCaretPosition(size_t caret) {
    m_caret = std::min(caret, m_chars.size());
    // Restarting the blink makes the caret visible at once after a move.
    m_blink = 0.0f;
    PlaceCaret();
}

void InputField::Show() {
    if (Label* label = m_textComponent.Get()) label->SetText(m_text);
    if (Graphic* placeholder = m_placeholder.Get()) placeholder->SetEnabled(m_text.empty());
    PlaceCaret();
}

void InputField::KeepCaretInView(const Label& label) {
    const Rect rect = label.GetNode()->GetRect();
    if (!IsFocused()) {
        m_scroll = 0.0f;  // at rest the text shows from its beginning
    } else {
        // The window onto the text is the label's rectangle, moved right by the scroll.
        const float caret = label.GetCaretRect(m_caret).x;
        // With a label spanning 0 to 200 and the caret at 250, the scroll becomes 50. If the caret
        // then moves back to 30, it lies left of the window's start at 50, and the scroll drops to
        // 30.
        if (caret > rect.XMax() + m_scroll) m_scroll = caret - rect.XMax();
        if (caret < rect.x + m_scroll) m_scroll = caret - rect.x;
        // No blank beyond either end of the text while it fills the window.
        const float left = label.GetCaretRect(0).x;
        const float right = label.GetCaretRect(m_chars.size()).x;
        // Both bounds include 0, so the lower one can't exceed the upper, which std::clamp
        // requires. A text that fits within the label gives 0 for both.
        m_scroll = std::clamp(m_scroll, std::min(0.0f, left - rect.x),
                              std::max(0.0f, right - rect.XMax()));
    }
    Node* node = label.GetNode();
    // Computed from the resting x each time, so repeated calls don't add up.
    node->SetAnchoredPosition({m_textBaseX - m_scroll, node->GetAnchoredPosition().y});
}

void InputField::PlaceCaret() {
    Label* label = m_textComponent.Get();
    if (label) KeepCaretInView(*label);
    Node* caret = m_caretNode.Get();
    if (!caret) return;
    const bool visible = IsFocused() && std::fmod(m_blink, BLINK_PERIOD) < BLINK_PERIOD * 0.5f;
    caret->SetActive(visible);
    if (!visible) return;
    // Without a label there is no text to measure, so the caret gets a fixed height.
    Rect box{0, 0, 0, 36.0f};
    if (label) box = label->GetCaretRect(m_caret);
    caret->SetSizeDelta({CARET_WIDTH, box.height});
    // Anchored at the middle of the text's rectangle.
    const Vector2 centre = caret->GetParent()->GetRect().Center();
    caret->SetAnchoredPosition(Vector2{box.x, box.y + box.height * 0.5f} - centre);
}

void InputField::CaretToPointer(Vector2 world) {
    if (Label* label = m_textComponent.Get()) SetCaretPosition(label->GetCharacterIndexAt(world));
}

void InputField::Focus() {
    if (IsFocused() || !IsActiveAndEnabled() || !IsInteractable()) return;
    // The previous field finishes first, so its OnEndEdit is raised before this one takes the
    // focus.
    if (s_focused) s_focused->EndEdit();
    s_focused = this;
    // Kept for Escape, which puts this text back.
    m_original = m_text;
    m_caret = m_chars.size();
    m_blink = 0.0f;
    PlaceCaret();
}

void InputField::EndEdit(bool cancel) {
    if (!IsFocused()) return;
    // Focus is released before any event, so a listener sees the field unfocused and a nested
    // EndEdit returns at once. The closing PlaceCaret then hides the caret and returns the text to
    // its beginning.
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
    // Set for any button; it tells Update that this press landed on the field and must not end the
    // edit.
    m_pressedThisFrame = true;
    if (e.button == 0 && IsFocused()) CaretToPointer(e.position);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    const bool wasFocused = IsFocused();
    Focus();
    // Only a click that gave the focus places the caret here; on a field already focused,
    // OnPointerDown has done it.
    if (!wasFocused && IsFocused()) CaretToPointer(e.position);
}

bool InputField::IsRefusedNoticeShown() const {
    const Node* notice =
        m_refusedNoticePath.empty() ? nullptr : GetNode()->Find(m_refusedNoticePath);
    return notice && notice->IsActiveSelf();
}

void InputField::ShowRefusedNotice(bool show) {
    if (m_refusedNoticePath.empty()) return;
    if (Node* notice = GetNode()->Find(m_refusedNoticePath)) notice->SetActive(show);
}

void InputField::Update() {
    Selectable::Update();
    // Counted down before the focus check, so the notice still goes away after editing has ended.
    if (m_refusedNoticeLeft > 0.0f) {
        m_refusedNoticeLeft -= Time::UnscaledDeltaTime();
        if (m_refusedNoticeLeft <= 0.0f) ShowRefusedNotice(false);
    }
    // Taken and cleared before the early returns, so a press on an unfocused field can't linger
    // into a later frame.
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
    // The frame's edits are made on copies and stored together, so several typed characters raise
    // OnValueChanged once.
    std::u32string chars = m_chars;
    size_t caret = m_caret;
    for (char32_t c : Decode(Input::TextTyped())) {
        // At the limit the rest of the input is dropped without a refusal notice.
        if (m_characterLimit > 0 && chars.size() >= static_cast<size_t>(m_characterLimit)) break;
        if (!Accepts(c, caret, chars)) {
            // Said, not swallowed: the player learns what the field takes.
            m_refusedNoticeLeft = REFUSED_NOTICE_SECONDS;
            ShowRefusedNotice(true);
            OnCharacterRefused.Raise(c);
            continue;
        }
        chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(caret), c);
        ++caret;
    }
    if (Input::GetKeyDown(Key::BACKSPACE) && caret > 0) {
        // The caret steps back first: in "abc" with the caret at 2, this removes "b" and leaves
        // the caret at 1.
        chars.erase(--caret, 1);
    }
    if (Input::GetKeyDown(Key::DELETE) && caret < chars.size()) chars.erase(caret, 1);
    if (Input::GetKeyDown(Key::LEFT) && caret > 0) --caret;
    if (Input::GetKeyDown(Key::RIGHT) && caret < chars.size()) ++caret;
    if (Input::GetKeyDown(Key::HOME)) caret = 0;
    if (Input::GetKeyDown(Key::END)) caret = chars.size();
    if (chars != m_chars || caret != m_caret) m_blink = 0.0f;
    // Stored before Set, which clamps the caret and draws it at this position.
    m_caret = caret;
    if (chars != m_chars) {
        // Deleting can leave a text the content type would not take ("-" before digits
        // removed, say); cleaning keeps it valid.
        Set(Encode(chars), true);
        m_caret = std::min(caret, m_chars.size());
    }
    // Handled after the typed characters, so OnEndEdit reports those from the same frame too.
    if (Input::GetKeyDown(Key::RETURN)) {
        EndEdit();
        return;
    }
    // An idle focused field still comes here each frame; this is what makes the caret blink.
    m_blink += Time::UnscaledDeltaTime();
    PlaceCaret();
}

}  // namespace engine
