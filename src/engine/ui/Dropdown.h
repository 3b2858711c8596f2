#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Node;

// A button showing the chosen option; a click opens the list of options on top of everything
// (a new root of the top-most scene), scrolled to the chosen one. Choosing an option, a press
// anywhere outside the list, Escape, or the control turning non-interactable closes it.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct Style {
        float itemHeight = 80.0f;
        float maxListHeight = 480.0f;
        std::string font = "Text";
        float fontSize = 36.0f;
        Color textColor = Color::Black();
        Color listColor = {0.95f, 0.95f, 0.95f, 1.0f};
        Color itemColor = {1.0f, 1.0f, 1.0f, 1.0f};
        Color selectedColor = {0.8f, 0.9f, 1.0f, 1.0f};
        std::string listPicture;
        std::string itemPicture;
    };

    Event<int> OnValueChanged;

    const std::vector<std::string>& GetOptions() const { return m_options; }
    // The value is kept within the new options (0 when there are none) without notifying.
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions() { SetOptions({}); }

    int GetValue() const { return m_value; }
    // Clamped to the options; raises OnValueChanged when it changes.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    // Writes the chosen option into the caption.
    void RefreshShownValue();

    Label* GetCaption() const { return m_caption.Get(); }
    void SetCaption(Label* caption);
    Style& GetStyle() { return m_style; }

    void Show();
    void Hide();
    bool IsExpanded() const { return m_list.Get() != nullptr; }
    // The open list's root (children "Viewport/Content/Item N"), or null.
    Node* GetList() const { return m_list.Get(); }

    void OnPointerClick(PointerEventData& e) override;
    bool Submit() override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class DropdownItem;
    void Set(int value, bool notify);
    void Choose(int index);

    std::vector<std::string> m_options;
    int m_value = 0;
    Ref<Label> m_caption;
    Style m_style;
    Ref<Node> m_list;
    Ref<Node> m_blocker;
};

}  // namespace engine
