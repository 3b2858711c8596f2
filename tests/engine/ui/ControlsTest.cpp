#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RangeSlider.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Key;
using engine::Node;
using engine::Vector2;

class ControlsTest : public uitest::UiFixture {};

TEST_F(ControlsTest, ButtonClicksUnlessItOrAGroupAboveSaysNo) {
    Node* panel = Build(R"({"name": "Panel", "size": [1080, 1920],
        "components": [{"type": "CanvasGroup"}],
        "children": [{"name": "ButtonOk", "size": [200, 100],
            "components": [{"type": "Image"}, {"type": "Button"}],
            "children": [{"name": "Text", "stretch": true,
                          "components": [{"type": "Label", "text": "OK"}]}]}]})");
    Node* node = panel->Find("ButtonOk");
    auto* button = node->GetComponent<engine::Button>();
    EXPECT_EQ(button->GetName(), "ButtonOk");
    int clicks = 0;
    const auto token = button->OnClick.Subscribe([&] { ++clicks; });
    m_headless.Click(Centre(node));
    EXPECT_EQ(clicks, 1);
    // A press that leaves the button before the release is not a click.
    m_headless.Drag(Centre(node), Centre(node) + Vector2{300, 0});
    EXPECT_EQ(clicks, 1);

    auto* image = node->GetComponent<engine::Image>();
    panel->GetComponent<engine::CanvasGroup>()->SetInteractable(false);
    m_headless.Click(Centre(node));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(image->GetTint(), button->GetTints().disabled);

    panel->GetComponent<engine::CanvasGroup>()->SetInteractable(true);
    button->SetInteractable(false);
    EXPECT_FALSE(button->Click());
    button->SetInteractable(true);
    m_headless.PointerDown(Centre(node));
    m_headless.Step();
    EXPECT_EQ(image->GetTint(), button->GetTints().pressed);
    m_headless.PointerUp(Centre(node));
    m_headless.Step();
    EXPECT_EQ(clicks, 2);
    button->OnClick.Unsubscribe(token);
    m_headless.Click(Centre(node));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, TogglesReportChangesAndAGroupKeepsOneOn) {
    Node* root = Build(R"({"name": "Languages", "size": [600, 100],
        "components": [{"type": "ToggleGroup"}],
        "children": [
          {"name": "A", "position": [-150, 0], "size": [100, 100],
           "components": [{"type": "Image"}, {"type": "Toggle", "isOn": true, "group": ""}],
           "children": [{"name": "Checkmark", "components": [{"type": "Image"}]}]},
          {"name": "B", "position": [150, 0], "size": [100, 100],
           "components": [{"type": "Image"}, {"type": "Toggle", "group": ""}],
           "children": [{"name": "Checkmark", "components": [{"type": "Image"}]}]}]})");
    auto* a = root->Find("A")->GetComponent<engine::Toggle>();
    auto* b = root->Find("B")->GetComponent<engine::Toggle>();
    std::vector<std::pair<char, bool>> events;
    a->OnValueChanged.Subscribe([&](bool on) { events.emplace_back('A', on); });
    b->OnValueChanged.Subscribe([&](bool on) { events.emplace_back('B', on); });
    EXPECT_TRUE(root->Find("A/Checkmark")->GetComponent<engine::Image>()->IsEnabled());
    EXPECT_FALSE(root->Find("B/Checkmark")->GetComponent<engine::Image>()->IsEnabled());

    m_headless.Click(Centre(root->Find("B")));
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(a->IsOn());
    EXPECT_EQ(events, (std::vector<std::pair<char, bool>>{{'A', false}, {'B', true}}));
    EXPECT_EQ(root->GetComponent<engine::ToggleGroup>()->GetActiveToggle(), b);
    // The one that is on stays on when clicked again.
    m_headless.Click(Centre(root->Find("B")));
    EXPECT_TRUE(b->IsOn());
    EXPECT_EQ(events.size(), 2u);
    // Without a group a toggle flips; without notification nothing is raised.
    b->SetGroup(nullptr);
    m_headless.Click(Centre(root->Find("B")));
    EXPECT_FALSE(b->IsOn());
    b->SetIsOnWithoutNotify(true);
    EXPECT_EQ(events.back(), (std::pair<char, bool>{'B', false}));
    EXPECT_TRUE(root->Find("B/Checkmark")->GetComponent<engine::Image>()->IsEnabled());
}

const char* SLIDER = R"({"name": "FakeSlider", "size": [400, 40],
    "components": [{"type": "Image"},
                   {"type": "Slider", "min": 0, "max": 10, "wholeNumbers": true}],
    "children": [
      {"name": "Fill", "anchorMin": [0, 0], "anchorMax": [0, 1], "size": [0, 0],
       "components": [{"type": "Image"}]},
      {"name": "Handle", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "size": [40, 40],
       "components": [{"type": "Image"}]}]})";

TEST_F(ControlsTest, SliderFollowsPressesAndDrags) {
    Node* root = Build(SLIDER);
    auto* slider = root->GetComponent<engine::Slider>();
    std::vector<float> values;
    slider->OnValueChanged.Subscribe([&](float v) { values.push_back(v); });

    m_headless.Click(At(root, 0.3f, 0.5f));  // a press on the track jumps there
    EXPECT_FLOAT_EQ(slider->GetValue(), 3.0f);
    EXPECT_FLOAT_EQ(root->Find("Fill")->GetAnchorMax().x, 0.3f);
    EXPECT_FLOAT_EQ(root->Find("Handle")->GetAnchorMin().x, 0.3f);

    m_headless.Drag(At(root, 0.3f, 0.5f), At(root, 0.72f, 0.5f));
    EXPECT_FLOAT_EQ(slider->GetValue(), 7.0f);
    m_headless.Drag(At(root, 0.7f, 0.5f), At(root, 1.5f, 0.5f));  // past the end
    EXPECT_FLOAT_EQ(slider->GetValue(), 10.0f);
    EXPECT_EQ(values, (std::vector<float>{3, 4, 5, 6, 7, 8, 9, 10}));

    // Taking the handle off its centre keeps the grip: no jump on the press.
    slider->SetValue(0.0f);
    const Vector2 grip = Centre(root->Find("Handle")) + Vector2{15, 0};
    m_headless.PointerDown(grip);
    m_headless.Step();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    m_headless.PointerMove(grip + Vector2{200, 0});
    m_headless.Step();
    m_headless.PointerUp(grip + Vector2{200, 0});
    m_headless.Step();
    EXPECT_FLOAT_EQ(slider->GetValue(), 5.0f);

    slider->SetInteractable(false);
    m_headless.Click(At(root, 0.9f, 0.5f));
    EXPECT_FLOAT_EQ(slider->GetValue(), 5.0f);
}

TEST_F(ControlsTest, RangeSliderMovesTheNearerHandleAndKeepsOrder) {
    Node* root = Build(R"({"name": "PieceCountSlider", "size": [900, 40],
        "components": [{"type": "Image"},
                       {"type": "RangeSlider", "min": 1, "max": 10, "wholeNumbers": true,
                        "low": 4, "high": 5}],
        "children": [
          {"name": "Fill", "anchorMin": [0, 0], "anchorMax": [0, 1], "size": [0, 0]},
          {"name": "LowHandle", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "size": [40, 40],
           "components": [{"type": "Image"}]},
          {"name": "HighHandle", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "size": [40, 40],
           "components": [{"type": "Image"}]}]})");
    auto* range = root->GetComponent<engine::RangeSlider>();
    std::vector<std::pair<float, float>> events;
    range->OnValueChanged.Subscribe([&](float lo, float hi) { events.emplace_back(lo, hi); });
    const auto at = [&](float value) { return At(root, (value - 1.0f) / 9.0f, 0.5f); };
    EXPECT_FLOAT_EQ(root->Find("Fill")->GetAnchorMin().x, 3.0f / 9.0f);

    m_headless.Drag(at(5.2f), at(9.0f));
    EXPECT_EQ(std::make_pair(range->GetLowValue(), range->GetHighValue()),
              std::make_pair(4.0f, 9.0f));
    // The low handle stops at the high one.
    m_headless.Drag(at(3.8f), at(10.0f));
    EXPECT_EQ(std::make_pair(range->GetLowValue(), range->GetHighValue()),
              std::make_pair(9.0f, 9.0f));
    EXPECT_EQ(events.back(), std::make_pair(9.0f, 9.0f));
    // On top of each other, the side of the press decides.
    m_headless.Drag(at(8.6f), at(2.0f));
    EXPECT_EQ(std::make_pair(range->GetLowValue(), range->GetHighValue()),
              std::make_pair(2.0f, 9.0f));
    range->SetValues(7.0f, 3.0f);  // given the wrong way round
    EXPECT_EQ(std::make_pair(range->GetLowValue(), range->GetHighValue()),
              std::make_pair(3.0f, 7.0f));
    EXPECT_FLOAT_EQ(root->Find("HighHandle")->GetAnchorMin().x, 6.0f / 9.0f);
}

TEST_F(ControlsTest, DropdownOpensOnTopAndSelects) {
    Node* root = Build(R"({"name": "ModeDropdown", "position": [0, 300], "size": [500, 80],
        "components": [{"type": "Image"},
                       {"type": "Dropdown", "options": ["Basic", "Premium", "Rotations", "Daily"],
                        "itemHeight": 60}],
        "children": [{"name": "Label", "stretch": true, "components": [{"type": "Label"}]}]})");
    // Something drawn later than the drop-down, which the open list must still cover.
    Build(R"({"name": "Later", "size": [1080, 1920], "components": [{"type": "Image"}]})");
    auto* dropdown = root->GetComponent<engine::Dropdown>();
    auto* caption = root->Find("Label")->GetComponent<engine::Label>();
    EXPECT_EQ(caption->GetText(), "Basic");
    std::vector<int> changes;
    dropdown->OnValueChanged.Subscribe([&](int v) { changes.push_back(v); });

    // "Later" covers the button, so open it in code; a click on the list's items works.
    dropdown->Show();
    ASSERT_TRUE(dropdown->IsExpanded());
    m_headless.Step();
    Node* item = dropdown->GetList()->Find("Viewport/Content/Item 2");
    ASSERT_NE(item, nullptr);
    const auto& commands = m_headless.DrawList().Commands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands.back().kind, engine::DrawCommand::Kind::CLIP_POP);
    EXPECT_EQ(commands[commands.size() - 2].text, "Daily");  // the list's last item, drawn last
    EXPECT_EQ(m_headless.GetEngine().GetEventSystem().Raycast(Centre(item))->GetNode(), item);
    m_headless.Click(Centre(item));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->GetValue(), 2);
    EXPECT_EQ(caption->GetText(), "Rotations");
    EXPECT_EQ(changes, std::vector<int>{2});
    m_headless.Step();
    EXPECT_TRUE(m_headless.DrawList().FindText("Premium").empty());

    // A click outside the list closes it and changes nothing.
    dropdown->Show();
    m_headless.Step();
    m_headless.Click({50, 50});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changes, std::vector<int>{2});
    // Setting a value notifies only on a change; options replaced keep it in range.
    dropdown->SetValue(2);
    dropdown->SetValue(9);
    EXPECT_EQ(changes, (std::vector<int>{2, 3}));
    dropdown->SetOptions({"World 01", "World 02"});
    EXPECT_EQ(dropdown->GetValue(), 1);
    EXPECT_EQ(caption->GetText(), "World 02");
}

TEST_F(ControlsTest, DropdownButtonClickOpensAndClosesTheList) {
    Node* root = Build(R"({"name": "LevelDropdown", "size": [500, 80],
        "components": [{"type": "Image"}, {"type": "Dropdown", "itemHeight": 60,
                        "maxListHeight": 300, "value": 20,
                        "options": [)" +
                       [] {
                           std::string list;
                           for (int i = 1; i <= 30; ++i)
                               list += (i > 1 ? "," : "") + ("\"Level " + std::to_string(i) + "\"");
                           return list;
                       }() +
                       R"(]}]})");
    auto* dropdown = root->GetComponent<engine::Dropdown>();
    m_headless.Click(Centre(root));
    ASSERT_TRUE(dropdown->IsExpanded());
    m_headless.Step();
    // The long list scrolls to show the chosen option.
    Node* chosen = dropdown->GetList()->Find("Viewport/Content/Item 20");
    const Vector2 c = Centre(chosen);
    Vector2 list[4];
    dropdown->GetList()->GetWorldCorners(list);
    EXPECT_GE(c.y, list[0].y);
    EXPECT_LE(c.y, list[1].y);
    m_headless.Click(c);
    EXPECT_EQ(dropdown->GetValue(), 20);
    EXPECT_FALSE(dropdown->IsExpanded());
}

const char* FIELD = R"({"name": "IDInputField", "size": [400, 80],
    "components": [{"type": "Image"}, {"type": "InputField", "contentType": "%s",
                    "characterLimit": %d}],
    "children": [
      {"name": "Text", "stretch": true, "components": [{"type": "Label", "fontSize": 20}]},
      {"name": "Placeholder", "stretch": true,
       "components": [{"type": "Label", "text": "Level id"}]}]})";

std::string Field(const char* type, int limit) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, FIELD, type, limit);
    return buffer;
}

TEST_F(ControlsTest, InputFieldEditsFiltersAndEnds) {
    Node* root = Build(Field("integer", 4));
    auto* field = root->GetComponent<engine::InputField>();
    auto* placeholder = root->Find("Placeholder")->GetComponent<engine::Label>();
    std::vector<std::string> changes, ends;
    field->OnValueChanged.Subscribe([&](const std::string& t) { changes.push_back(t); });
    field->OnEndEdit.Subscribe([&](const std::string& t) { ends.push_back(t); });
    EXPECT_TRUE(placeholder->IsEnabled());

    m_headless.Click(Centre(root));
    ASSERT_TRUE(field->IsFocused());
    m_headless.TypeText("12a3-45");
    m_headless.Step();
    EXPECT_EQ(field->GetText(), "1234");  // letters, a late minus and the fifth digit refused
    EXPECT_EQ(root->Find("Text")->GetComponent<engine::Label>()->GetText(), "1234");
    EXPECT_FALSE(placeholder->IsEnabled());
    EXPECT_EQ(field->GetCaretPosition(), 4u);

    const std::pair<Key, const char*> steps[] = {{Key::BACKSPACE, "123"}, {Key::HOME, "123"},
                                                 {Key::DELETE, "23"},     {Key::RIGHT, "23"},
                                                 {Key::BACKSPACE, "3"},   {Key::END, "3"}};
    for (const auto& [key, expected] : steps) {
        m_headless.PressKey(key);
        m_headless.Step();
        EXPECT_EQ(field->GetText(), expected);
    }
    m_headless.PressKey(Key::HOME);
    m_headless.Step();
    m_headless.TypeText("-");
    m_headless.Step();
    EXPECT_EQ(field->GetText(), "-3");
    EXPECT_EQ(changes, (std::vector<std::string>{"1234", "123", "23", "3", "-3"}));

    m_headless.PressKey(Key::RETURN);
    m_headless.Step();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"-3"});

    // Escape puts the text back and does not end with it.
    m_headless.Click(Centre(root));
    m_headless.TypeText("9");
    m_headless.Step();
    EXPECT_EQ(field->GetText(), "-39");
    m_headless.PressKey(Key::ESCAPE);
    m_headless.Step();
    EXPECT_EQ(field->GetText(), "-3");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends.size(), 1u);

    // A press elsewhere ends editing.
    m_headless.Click(Centre(root));
    EXPECT_TRUE(field->IsFocused());
    m_headless.Click({20, 20});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(ControlsTest, InputFieldCaretAndContentTypes) {
    Node* root = Build(Field("alphanumeric", 22));
    auto* field = root->GetComponent<engine::InputField>();
    field->SetText("ab-12 cd");
    EXPECT_EQ(field->GetText(), "ab12cd");
    field->SetText(std::string(30, 'f'));
    EXPECT_EQ(field->GetText().size(), 22u);
    // The caret shows at the text's end while focused, and blinks.
    field->SetText("abcd");
    m_headless.Click(Centre(root));
    Node* caret = root->Find("Text/Caret");
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->IsActiveSelf());
    const Vector2 left = At(root->Find("Text"), 0, 0.5f);
    EXPECT_NEAR(Centre(caret).x, left.x + 40.0f, 0.01f);  // four characters of 10
    m_headless.StepUntil([&] { return !caret->IsActiveSelf(); }, 60);
    EXPECT_FALSE(caret->IsActiveSelf());
    struct Case {
        engine::InputField::ContentType type;
        const char* in;
        const char* out;
    };
    const Case cases[] = {{engine::InputField::ContentType::DECIMAL, "-1.5.2x", "-1.52"},
                          {engine::InputField::ContentType::INTEGER, "--7", "-7"},
                          {engine::InputField::ContentType::STANDARD, "a\tb\nc é", "abc é"}};
    for (const Case& c : cases) {
        field->SetContentType(c.type);
        field->SetText(c.in);
        EXPECT_EQ(field->GetText(), c.out) << c.in;
    }
}

}  // namespace
