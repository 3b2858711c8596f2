/*
 * Keeps one chosen option and shows the choice as a list built on demand. Show makes two new
 * roots, a blocker across the screen and the scrolling list above it, whose handlers refer back to
 * the dropdown. Picking an item leads to Choose, which closes the list and then sets the value;
 * the other ways out end in Hide. Both roots are tracked in m_list and m_blocker, and m_value is
 * kept within the options, which the caption and the list rely on when they index by it.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/RectMask.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace engine {

// One option of an open list.
// An option of the open list; the keys can reach it like any control.
class DropdownItem : public Selectable, public IPointerClickHandler {
public:
    DropdownItem(Dropdown* owner, int index) : m_owner(owner), m_index(index) {}
    void OnPointerClick(PointerEventData& e) override {
        // The item sits under a separate root and does not share the dropdown's lifetime, so the
        // owner is looked up at each use.
        if (Dropdown* owner = m_owner.Get(); owner && e.button == 0) owner->Choose(m_index);
    }
    bool Submit() override {
        Dropdown* owner = m_owner.Get();
        if (!owner) return false;
        owner->Choose(m_index);
        return true;
    }
    Ref<Dropdown> m_owner;
    int m_index;
};

namespace {
// Covers the screen under an open list; a press on it closes the list.
class DropdownBlocker : public Component, public IPointerDownHandler {
public:
    explicit DropdownBlocker(Dropdown* owner) : m_owner(owner) {}
    void OnPointerDown(PointerEventData&) override {
        if (Dropdown* owner = m_owner.Get()) owner->Hide();
    }
    Ref<Dropdown> m_owner;
};

// Takes the last scene because it comes last in draw order, which puts the new root over the other
// scenes. Null when there is no world or no scene.
Node* NewRoot(const std::string& name) {
    World* world = World::Current();
    if (!world || world->Scenes().empty()) return nullptr;
    return Node::Attach(Node::CreateDetached(name), nullptr, world->Scenes().back().get());
}
}  // namespace

void Dropdown::Awake() {
    Selectable::Awake();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list is not a child of this node, so it would stay on screen if it were not closed here.
    Hide();
}

void Dropdown::Update() {
    Selectable::Update();
    if (!m_list.Get() && !m_blocker.Get()) return;
    // Escape, losing interactivity, or something else taking the list away closes it.
    if (!IsExpanded() || Input::GetKeyDown(Key::ESCAPE) || !IsInteractable()) Hide();
}

void Dropdown::SetCaption(Label* caption) {
    m_caption = caption;
    RefreshShownValue();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    m_options = std::move(options);
    // A shorter list pulls the value back: value 4 with three options becomes 2. OnValueChanged is
    // not raised for this.
    m_value =
        m_options.empty() ? 0 : std::clamp(m_value, 0, static_cast<int>(m_options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    std::vector<std::string> all = m_options;
    all.insert(all.end(), options.begin(), options.end());
    SetOptions(std::move(all));
}

void Dropdown::Set(int value, bool notify) {
    const int v =
        m_options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(m_options.size()) - 1);
    const bool changed = v != m_value;
    m_value = v;
    RefreshShownValue();
    // Raised last, so a listener already finds the new value and caption in place. A value that
    // clamps to the current one raises nothing.
    if (changed && notify) OnValueChanged.Raise(m_value);
}

void Dropdown::RefreshShownValue() {
    Label* caption = m_caption.Get();
    if (!caption) return;
    // With no options m_value is 0 and the size is 0, so the caption is emptied instead of
    // indexing an empty vector.
    caption->SetText(m_value < static_cast<int>(m_options.size()) ? m_options[m_value]
                                                                  : std::string());
}

void Dropdown::Choose(int index) {
    // Closed first, so code that reacts to the new value finds no open list. The calling item
    // still exists here, since destroyed nodes are freed only at the end of the frame.
    Hide();
    SetValue(index);
}

bool Dropdown::Submit() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
    return true;
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled() || m_options.empty()) return;
    Node* blocker = NewRoot("Dropdown Blocker");
    if (!blocker) return;
    // Made before the list, so that the list lies over it and can take its own presses.
    m_blocker = blocker;
    blocker->Stretch();
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    blocker->AddComponent<DropdownBlocker>(this);

    Node& self = *GetNode();
    const int count = static_cast<int>(m_options.size());
    const float contentHeight = m_style.itemHeight * static_cast<float>(count);
    const float height = std::min(contentHeight, m_style.maxListHeight);
    Vector2 corners[4];
    self.GetWorldCorners(corners);
    Node* list = NewRoot("Dropdown List");
    m_list = list;
    list->SetAnchors({0, 0}, {0, 0});
    // The pivot is the middle of the top edge, so the list hangs down from the position set below.
    list->SetPivot({0.5f, 1.0f});
    list->SetSizeDelta({self.GetSize().x, height});
    // As a root the list inherits nothing from the dropdown, so scale and rotation are copied to
    // make it match.
    list->SetLocalScale(self.GetLossyScale());
    list->SetLocalRotation(self.GetWorldRotation());
    list->SetPosition(Vector2::Lerp(corners[0], corners[3], 0.5f));  // under the button
    auto* background = list->AddComponent<Image>();
    background->SetColor(m_style.listColor);
    background->SetPicture(m_style.listPicture);
    list->AddComponent<RectMask>();

    Node* viewport = Node::Create("Viewport", list);
    viewport->Stretch();
    Node* content = Node::Create("Content", viewport);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1.0f});
    // The anchors span the viewport's width, so 0 means full width; the height is that of all
    // items, which may exceed the visible part.
    content->SetSizeDelta({0, contentHeight});
    auto* scroll = list->AddComponent<ScrollView>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->SetMovement(ScrollView::Movement::CLAMPED);

    for (int i = 0; i < count; ++i) {
        // Items are the content's only children and are made in option order; the focus step below
        // relies on this to find the chosen one by index.
        Node* item = Node::Create("Item " + std::to_string(i), content);
        item->SetAnchors({0, 1}, {1, 1});
        item->SetPivot({0.5f, 1.0f});
        item->SetSizeDelta({0, m_style.itemHeight});
        // Offsets run downwards from the top: with an item height of 80, item 3 sits at -240.
        item->SetAnchoredPosition({0, -m_style.itemHeight * static_cast<float>(i)});
        auto* image = item->AddComponent<Image>();
        image->SetColor(i == m_value ? m_style.selectedColor : m_style.itemColor);
        image->SetPicture(m_style.itemPicture);
        item->AddComponent<DropdownItem>(this, i);
        Node* text = Node::Create("Label", item);
        text->Stretch();
        text->SetSizeDelta({-40.0f, 0});
        auto* label = text->AddComponent<Label>();
        label->SetFont(m_style.font);
        label->SetFontSize(m_style.fontSize);
        label->SetColor(m_style.textColor);
        label->SetWrap(false);
        label->SetVerticalAlignment(TextVAlign::MIDDLE);
        label->SetText(m_options[i]);
    }
    // Opened from the keys, the focus goes to the chosen option.
    if (EventSystem* events = EventSystem::Current(); events && events->GetSelected() == GetNode())
        events->SetSelected(content->GetChild(static_cast<size_t>(m_value)));
    // Show the chosen option.
    const float hidden = contentHeight - height;
    if (hidden > 0.0f) {
        // The scroll position is 1 at the top and 0 at the bottom. Ten items of 80 in a list 500
        // high hide 300: option 2 starts at 160 and gives about 0.47, while option 7 starts at 560
        // and is clamped to 0.
        const float top = m_style.itemHeight * static_cast<float>(m_value);
        scroll->SetVerticalNormalizedPosition(1.0f - math::Clamp01(top / hidden));
    }
}

void Dropdown::Hide() {
    // The keys go on from the control the list belonged to.
    if (EventSystem* events = EventSystem::Current(); events && m_list.Get()) {
        // Must come before m_list is cleared, as it is needed to tell whether the focus is inside
        // the list. A focus elsewhere is left alone.
        if (Node* selected = events->GetSelected(); selected && selected->IsChildOf(m_list.Get()))
            events->SetSelected(GetNode());
    }
    // Both go at the end of the frame; from now on they read as gone, so nothing in them
    // reaches back here.
    Node::Destroy(m_list.Get());
    Node::Destroy(m_blocker.Get());
    // With both cleared, Update returns early and Show can build a new list, even in the same
    // frame.
    m_list = nullptr;
    m_blocker = nullptr;
}

}  // namespace engine
