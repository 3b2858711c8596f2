#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Node;

// A one-line text entry. A click focuses it and puts the caret where it landed; typed text goes
// in at the caret; Backspace, Delete, Left, Right, Home and End edit and move; Return or a press
// elsewhere ends editing; Escape puts back the text it had when editing began. The text shows,
// as typed and on one line, in its text label (the placeholder while it is empty); a text too
// long for the label slides sideways to keep the caret in view.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { STANDARD, INTEGER, DECIMAL, ALPHANUMERIC };

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;
    // A typed character the content type does not take; the notice (if any) shows meanwhile.
    Event<char32_t> OnCharacterRefused;
    static constexpr float REFUSED_NOTICE_SECONDS = 2.5f;

    InputField() = default;
    ~InputField() override;

    const std::string& GetText() const { return m_text; }
    // Cut to the content type and the character limit; raises OnValueChanged on a change.
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }

    ContentType GetContentType() const { return m_contentType; }
    void SetContentType(ContentType type);
    int GetCharacterLimit() const { return m_characterLimit; }  // 0: none
    void SetCharacterLimit(int limit);

    Label* GetTextComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Label* label);
    Graphic* GetPlaceholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    // The node below the field that says what it takes, shown for a while after a refusal
    // (a path, found when first needed, so it may be added after the settings are read).
    const std::string& GetRefusedNotice() const { return m_refusedNoticePath; }
    void SetRefusedNotice(std::string path) { m_refusedNoticePath = std::move(path); }
    bool IsRefusedNoticeShown() const;

    bool IsFocused() const { return s_focused == this; }
    void Focus();
    // Ends editing; raises OnEndEdit unless cancelled (the text then goes back).
    void EndEdit(bool cancel = false);
    // In code points.
    size_t GetCaretPosition() const { return m_caret; }
    void SetCaretPosition(size_t caret);
    // How far the text has slid left to keep the caret in view (0 when it fits).
    float GetTextOffset() const { return m_scroll; }
    static InputField* Focused() { return s_focused; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    // Return or Space on the focused field starts typing in it.
    bool Submit() override {
        if (!IsActiveAndEnabled() || !IsInteractable()) return false;
        Focus();
        return true;
    }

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
    void KeepCaretInView(const Label& label);
    void CaretToPointer(Vector2 world);

    static inline InputField* s_focused = nullptr;

    std::string m_text;
    std::u32string m_chars;  // the text as code points, for editing
    std::string m_original;
    ContentType m_contentType = ContentType::STANDARD;
    int m_characterLimit = 0;
    Ref<Label> m_textComponent;
    Ref<Graphic> m_placeholder;
    Ref<Node> m_caretNode;
    size_t m_caret = 0;
    float m_scroll = 0.0f;     // text slid left by this much, in the label's units
    float m_textBaseX = 0.0f;  // the label's own anchored x, before sliding
    float m_blink = 0.0f;
    bool m_pressedThisFrame = false;
    std::string m_refusedNoticePath;
    float m_refusedNoticeLeft = 0.0f;  // seconds the notice still shows
    void ShowRefusedNotice(bool show);
};

}  // namespace engine
