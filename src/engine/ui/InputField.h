#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Label;
class Node;

// A one-line text entry. A click focuses it; typed text goes in at the caret; Backspace,
// Delete, Left, Right, Home and End edit and move; Return or a press elsewhere ends editing;
// Escape puts back the text it had when editing began. The text shows in its text label, the
// placeholder while it is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { STANDARD, INTEGER, DECIMAL, ALPHANUMERIC };

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& GetText() const { return m_text; }
    // Cut to the content type and the character limit; raises OnValueChanged on a change.
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }

    ContentType GetContentType() const { return m_contentType; }
    void SetContentType(ContentType type);
    int GetCharacterLimit() const { return m_characterLimit; }  // 0: none
    void SetCharacterLimit(int limit);

    Label* GetTextComponent() const { return m_textComponent; }
    void SetTextComponent(Label* label);
    Graphic* GetPlaceholder() const { return m_placeholder; }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return s_focused == this; }
    void Focus();
    // Ends editing; raises OnEndEdit unless cancelled (the text then goes back).
    void EndEdit(bool cancel = false);
    // In code points.
    size_t GetCaretPosition() const { return m_caret; }
    void SetCaretPosition(size_t caret);
    static InputField* Focused() { return s_focused; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Set(const std::string& text, bool notify);
    bool Accepts(char32_t c, size_t at, const std::u32string& text) const;
    std::u32string Clean(const std::u32string& text) const;
    void Show();
    void PlaceCaret();

    static inline InputField* s_focused = nullptr;

    std::string m_text;
    std::u32string m_chars;  // the text as code points, for editing
    std::string m_original;
    ContentType m_contentType = ContentType::STANDARD;
    int m_characterLimit = 0;
    Label* m_textComponent = nullptr;
    Graphic* m_placeholder = nullptr;
    Node* m_caretNode = nullptr;
    size_t m_caret = 0;
    float m_blink = 0.0f;
    bool m_pressedThisFrame = false;
};

}  // namespace engine
