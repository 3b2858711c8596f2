/*
 * Drives the UI controls as a user would, with presses, drags, wheel, keys and typed text, and
 * checks values, events and the parts they move. Each test builds a tree from JSON, finds the
 * control on it and subscribes a lambda that collects its events. Input goes in through
 * m_headless, and tests that call PointerDown, PressKey or TypeText themselves follow with Step()
 * so that the frame handles it. Centre() and At() turn a node's rectangle into a screen point,
 * At() by fractions of width and height. Further tests cover parts destroyed under a control and
 * limits that leave little or no room.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RangeSlider.h"
#include "engine/ui/ScrollView.h"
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
    // The token is kept because Unsubscribe() needs it at the end of the test.
    const auto token = button->OnClick.Subscribe([&] { ++clicks; });
    // The stretched Text label lies over the button's centre, yet the click still reaches the
    // button beneath it.
    m_headless.Click(Centre(node));
    EXPECT_EQ(clicks, 1);
    // A press that leaves the button before the release is not a click.
    m_headless.Drag(Centre(node), Centre(node) + Vector2{300, 0});
    EXPECT_EQ(clicks, 1);

    auto* image = node->GetComponent<engine::Image>();
    panel->GetComponent<engine::CanvasGroup>()->SetInteractable(false);
    m_headless.Click(Centre(node));
    EXPECT_EQ(clicks, 1);
    // The button's own flag was not touched: IsInteractable() also takes in the groups above the
    // node.
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(image->GetTint(), button->GetTints().disabled);

    panel->GetComponent<engine::CanvasGroup>()->SetInteractable(true);
    button->SetInteractable(false);
    // A click made in code obeys the flag too: it returns false, and the count of 2 further down
    // shows that it raised nothing.
    EXPECT_FALSE(button->Click());
    button->SetInteractable(true);
    // Press and release are sent apart here so that the pressed tint can be read while the button
    // is held; the click itself counts on the release.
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
    // The checkmark's image is enabled to match the toggle's state from the start, before any
    // event is raised.
    EXPECT_TRUE(root->Find("A/Checkmark")->GetComponent<engine::Image>()->IsEnabled());
    EXPECT_FALSE(root->Find("B/Checkmark")->GetComponent<engine::Image>()->IsEnabled());

    m_headless.Click(Centre(root->Find("B")));
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(a->IsOn());
    // The toggle that gives way reports first, so a listener hears A go off before B comes on.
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
    // The last event is still the one from the click, although the toggle is on again and its
    // checkmark follows.
    EXPECT_EQ(events.back(), (std::pair<char, bool>{'B', false}));
    EXPECT_TRUE(root->Find("B/Checkmark")->GetComponent<engine::Image>()->IsEnabled());
}

// Shared by several tests. The track is 400 wide for values 0 to 10, so one whole step is 40
// units. Fill and Handle have no width of their own to give them a place along the track: the
// slider sets it through their x anchors.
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
    // The value's share of the range becomes the anchor: 3 of 10 gives 0.3 for both the fill's far
    // edge and the handle.
    EXPECT_FLOAT_EQ(root->Find("Fill")->GetAnchorMax().x, 0.3f);
    EXPECT_FLOAT_EQ(root->Find("Handle")->GetAnchorMin().x, 0.3f);

    m_headless.Drag(At(root, 0.3f, 0.5f), At(root, 0.72f, 0.5f));
    // 0.72 of the track is 7.2, which rounds to 7.
    EXPECT_FLOAT_EQ(slider->GetValue(), 7.0f);
    m_headless.Drag(At(root, 0.7f, 0.5f), At(root, 1.5f, 0.5f));  // past the end
    EXPECT_FLOAT_EQ(slider->GetValue(), 10.0f);
    // A whole value is reported once, when it is reached: moves that round to the current value,
    // or go past the end, add nothing.
    EXPECT_EQ(values, (std::vector<float>{3, 4, 5, 6, 7, 8, 9, 10}));

    // Taking the handle off its centre keeps the grip: no jump on the press.
    slider->SetValue(0.0f);
    // The handle is 40 wide, so a point 15 off its centre is still on it.
    const Vector2 grip = Centre(root->Find("Handle")) + Vector2{15, 0};
    m_headless.PointerDown(grip);
    m_headless.Step();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    m_headless.PointerMove(grip + Vector2{200, 0});
    m_headless.Step();
    m_headless.PointerUp(grip + Vector2{200, 0});
    m_headless.Step();
    // The pointer went 200 along a track of 400, half the range, so the value goes from 0 to 5.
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
    // Turns a value into a point on the track, which is 900 wide for nine steps, or 100 units a
    // step. For example, 5.2 lies at 4.2 / 9 of the width.
    const auto at = [&](float value) { return At(root, (value - 1.0f) / 9.0f, 0.5f); };
    EXPECT_FLOAT_EQ(root->Find("Fill")->GetAnchorMin().x, 3.0f / 9.0f);

    // 5.2 is 0.2 from the high handle at 5 and 1.2 from the low one at 4, so the high handle is
    // taken.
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
    // The swapped pair leaves 7 as the high value, which lies at (7 - 1) / 9 of the track.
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
    // No value is given in the JSON, so the first option is selected and the caption is filled
    // from it.
    EXPECT_EQ(caption->GetText(), "Basic");
    std::vector<int> changes;
    dropdown->OnValueChanged.Subscribe([&](int v) { changes.push_back(v); });

    // "Later" covers the button, so open it in code; a click on the list's items works.
    dropdown->Show();
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list has to go through a frame before its draw commands can be read.
    m_headless.Step();
    // Items are numbered from 0, so "Item 2" is the third option, "Rotations".
    Node* item = dropdown->GetList()->Find("Viewport/Content/Item 2");
    ASSERT_NE(item, nullptr);
    const auto& commands = m_headless.DrawList().Commands();
    ASSERT_GE(commands.size(), 2u);
    // The list's content is clipped, so the closing of that clip comes after the text of the last
    // item.
    EXPECT_EQ(commands.back().kind, engine::DrawCommand::Kind::CLIP_POP);
    EXPECT_EQ(commands[commands.size() - 2].text, "Daily");  // the list's last item, drawn last
    // The topmost hit at the item's centre has to be the item itself, not its label, the cover
    // behind the list or "Later".
    EXPECT_EQ(m_headless.GetEngine().GetEventSystem().Raycast(Centre(item))->GetNode(), item);
    m_headless.Click(Centre(item));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->GetValue(), 2);
    EXPECT_EQ(caption->GetText(), "Rotations");
    EXPECT_EQ(changes, std::vector<int>{2});
    m_headless.Step();
    // The caption now reads "Rotations", so "Premium" could come only from a list that is still
    // being drawn.
    EXPECT_TRUE(m_headless.DrawList().FindText("Premium").empty());

    // A click outside the list closes it and changes nothing.
    dropdown->Show();
    m_headless.Step();
    m_headless.Click({50, 50});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changes, std::vector<int>{2});
    // Setting a value notifies only on a change; options replaced keep it in range.
    dropdown->SetValue(2);
    // There are four options, so 9 is cut to the last index, 3. The call before it repeats the
    // current value 2 and adds no event.
    dropdown->SetValue(9);
    EXPECT_EQ(changes, (std::vector<int>{2, 3}));
    dropdown->SetOptions({"World 01", "World 02"});
    // Index 3 does not exist among two options, so it is cut to 1 and the caption is written anew.
    EXPECT_EQ(dropdown->GetValue(), 1);
    EXPECT_EQ(caption->GetText(), "World 02");
}

TEST_F(ControlsTest, DropdownButtonClickOpensAndClosesTheList) {
    // The options are generated in the middle of the JSON: the lambda is called at once and
    // returns "Level 1" to "Level 30", with a comma before each but the first. The inner
    // parentheses make a std::string first, as two plain literals could not be added.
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
    // Corner 0 is the bottom left and corner 1 the top left, so their y values bound the visible
    // list.
    EXPECT_GE(c.y, list[0].y);
    EXPECT_LE(c.y, list[1].y);
    m_headless.Click(c);
    // Choosing the option that is already selected keeps the value and still closes the list.
    EXPECT_EQ(dropdown->GetValue(), 20);
    EXPECT_FALSE(dropdown->IsExpanded());
}

// A printf format, not finished JSON: Field() fills in the content type and the character limit.
// Any other percent sign added to this text would have to be doubled.
const char* FIELD = R"({"name": "IDInputField", "size": [400, 80],
    "components": [{"type": "Image"}, {"type": "InputField", "contentType": "%s",
                    "characterLimit": %d}],
    "children": [
      {"name": "Text", "stretch": true, "components": [{"type": "Label", "fontSize": 20}]},
      {"name": "Placeholder", "stretch": true,
       "components": [{"type": "Label", "text": "Level id"}]}]})";

// Gives the JSON for an input field. A limit of 0 means none, as the tests with long text rely on.
// snprintf cuts off what does not fit in the buffer, so a much longer FIELD would need a larger
// one to stay valid JSON.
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
    // All seven characters arrive in one frame and are filtered one by one against the text so
    // far; together they raise a single change event, "1234".
    m_headless.TypeText("12a3-45");
    m_headless.Step();
    EXPECT_EQ(field->GetText(), "1234");  // letters, a late minus and the fifth digit refused
    EXPECT_EQ(root->Find("Text")->GetComponent<engine::Label>()->GetText(), "1234");
    EXPECT_FALSE(placeholder->IsEnabled());
    EXPECT_EQ(field->GetCaretPosition(), 4u);

    // The caret decides what each key removes. HOME puts it at 0, DELETE takes the 1 after it,
    // RIGHT moves it behind the 2, and BACKSPACE takes that 2. Keys that only move the caret leave
    // the text alone.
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
    // A minus is accepted now because the caret stands at the very start; the one typed after
    // "123" was refused.
    m_headless.TypeText("-");
    m_headless.Step();
    EXPECT_EQ(field->GetText(), "-3");
    // There are five entries for the edits and none for HOME, RIGHT or END.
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
    // Still one: leaving with Escape gives up the edit and does not raise OnEndEdit.
    EXPECT_EQ(ends.size(), 1u);

    // A press elsewhere ends editing.
    m_headless.Click(Centre(root));
    EXPECT_TRUE(field->IsFocused());
    m_headless.Click({20, 20});
    EXPECT_FALSE(field->IsFocused());
    // OnEndEdit is raised even though nothing was typed in this session.
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(ControlsTest, InputFieldCaretAndContentTypes) {
    Node* root = Build(Field("alphanumeric", 22));
    auto* field = root->GetComponent<engine::InputField>();
    field->SetText("ab-12 cd");
    // Text set in code passes the same filter as typed text, so the minus and the space are
    // dropped.
    EXPECT_EQ(field->GetText(), "ab12cd");
    field->SetText(std::string(30, 'f'));
    // The limit holds for set text as well: of 30 characters the first 22 stay.
    EXPECT_EQ(field->GetText().size(), 22u);
    // The caret shows at the text's end while focused, and blinks.
    field->SetText("abcd");
    m_headless.Click(Centre(root));
    // The caret is a node of its own under Text. Blinking switches that node's active flag, which
    // is what the checks below read.
    Node* caret = root->Find("Text/Caret");
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->IsActiveSelf());
    const Vector2 left = At(root->Find("Text"), 0, 0.5f);
    EXPECT_NEAR(Centre(caret).x, left.x + 40.0f, 0.01f);  // four characters of 10
    // The 60 frames are a bound, so a caret that never blinks fails the next check rather than
    // hanging the test.
    m_headless.StepUntil([&] { return !caret->IsActiveSelf(); }, 60);
    EXPECT_FALSE(caret->IsActiveSelf());
    struct Case {
        engine::InputField::ContentType type;
        const char* in;
        const char* out;
    };
    // The filter works from left to right. In "-1.5.2x" the second point and the x are refused
    // while the 2 after them still fits, which gives "-1.52". Plain text loses tabs and line
    // breaks but keeps the accented letter.
    const Case cases[] = {{engine::InputField::ContentType::DECIMAL, "-1.5.2x", "-1.52"},
                          {engine::InputField::ContentType::INTEGER, "--7", "-7"},
                          {engine::InputField::ContentType::STANDARD, "a\tb\nc é", "abc é"}};
    for (const Case& c : cases) {
        // The type is set first, because SetText() filters by the type in force at that moment.
        field->SetContentType(c.type);
        field->SetText(c.in);
        EXPECT_EQ(field->GetText(), c.out) << c.in;
    }
}

// Controls hold parts on other nodes; a destroyed part must read as gone at once and never be
// touched again (the memory goes at the end of the frame).
TEST_F(ControlsTest, PartsDestroyedUnderAControlAreLetGo) {
    struct Case {
        const char* text;
        const char* part;
        // Returned as const void* so that graphics, labels and nodes can all be compared with null
        // through one signature.
        std::function<const void*(Node*)> get;  // the control's pointer to the part
    };
    const Case cases[] = {
        {R"({"name": "B", "size": [200, 100], "components": [{"type": "Button",
            "targetGraphic": "Face"}], "children": [{"name": "Face", "stretch": true,
            "components": [{"type": "Image"}]}]})",
         "Face",
         [](Node* n) -> const void* {
             return n->GetComponent<engine::Button>()->GetTargetGraphic();
         }},
        {R"({"name": "T", "size": [100, 100], "components": [{"type": "Image"},
            {"type": "Toggle"}], "children": [{"name": "Checkmark",
            "components": [{"type": "Image"}]}]})",
         "Checkmark",
         [](Node* n) -> const void* { return n->GetComponent<engine::Toggle>()->GetGraphic(); }},
        {SLIDER, "Handle",
         [](Node* n) -> const void* { return n->GetComponent<engine::Slider>()->GetHandle(); }},
        {SLIDER, "Fill",
         [](Node* n) -> const void* { return n->GetComponent<engine::Slider>()->GetFill(); }},
        {R"({"name": "I", "size": [400, 80], "components": [{"type": "Image"},
            {"type": "InputField"}], "children": [{"name": "Text", "stretch": true,
            "components": [{"type": "Label"}]}, {"name": "Placeholder", "stretch": true,
            "components": [{"type": "Label", "text": "id"}]}]})",
         "Text",
         [](Node* n) -> const void* {
             return n->GetComponent<engine::InputField>()->GetTextComponent();
         }},
        {R"({"name": "I", "size": [400, 80], "components": [{"type": "Image"},
            {"type": "InputField"}], "children": [{"name": "Placeholder", "stretch": true,
            "components": [{"type": "Label", "text": "id"}]}]})",
         "Placeholder",
         [](Node* n) -> const void* {
             return n->GetComponent<engine::InputField>()->GetPlaceholder();
         }},
        {R"({"name": "S", "size": [400, 400], "components": [{"type": "Image"},
            {"type": "ScrollView"}], "children": [{"name": "Viewport", "stretch": true,
            "children": [{"name": "Content", "size": [400, 1000]}]}]})",
         "Viewport/Content",
         [](Node* n) -> const void* {
             return n->GetComponent<engine::ScrollView>()->GetContent();
         }},
        {R"({"name": "D", "size": [400, 80], "components": [{"type": "Image"},
            {"type": "Dropdown", "options": ["a", "b"]}], "children": [{"name": "Label",
            "stretch": true, "components": [{"type": "Label"}]}]})",
         "Label",
         [](Node* n) -> const void* { return n->GetComponent<engine::Dropdown>()->GetCaption(); }},
    };
    // Each round builds a control, proves that it found its part, destroys the part, and then
    // sends in whatever could make the control reach for it.
    for (const Case& c : cases) {
        Node* root = Build(c.text);
        // Without this check a control that never found its part would pass the test for null
        // below.
        ASSERT_NE(c.get(root), nullptr) << c.part;
        Node::Destroy(root->Find(c.part));
        EXPECT_EQ(c.get(root), nullptr) << c.part;  // gone from the moment it is destroyed
        // Frames, presses, drags, wheel and code that reach for the part find nothing.
        m_headless.Step();
        m_headless.Click(Centre(root));
        m_headless.Drag(Centre(root), Centre(root) + Vector2{100, 100});
        m_headless.PointerMove(Centre(root));
        m_headless.Scroll(-1);
        m_headless.TypeText("x");
        m_headless.Step(2);
        // The three lines below ask for a component that most roots lack, so each acts on its own
        // kind of control alone. Setting a value makes the control update the part that is gone.
        if (auto* d = root->GetComponent<engine::Dropdown>()) d->SetValue(1);
        if (auto* s = root->GetComponent<engine::Slider>()) s->SetValue(0.5f);
        if (auto* t = root->GetComponent<engine::Toggle>()) t->SetIsOn(!t->IsOn());
        // Asked again after the frames and input, since the pointer has to stay null for good.
        EXPECT_EQ(c.get(root), nullptr) << c.part;
        // The control goes too, with a frame to finish the removal, so that the next case's clicks
        // at the same place do not meet it.
        Node::Destroy(root);
        m_headless.Step();
    }
}

// A group or toggle freed without having woken (built under an inactive parent) gets no
// OnDestroy; the other side must still let go of it.
TEST_F(ControlsTest, ToggleAndGroupLetGoOfEachOtherEvenIfOneNeverWoke) {
    Node* hidden = Build(R"({"name": "Hidden", "active": false, "children": [
        {"name": "Group", "components": [{"type": "ToggleGroup"}]},
        {"name": "Sleeper", "size": [100, 100], "components": [{"type": "Image"},
                                                              {"type": "Toggle"}]}]})");
    Node* awake = Build(R"({"name": "Awake", "size": [100, 100],
        "components": [{"type": "Image"}, {"type": "Toggle"}]})");
    auto* group = hidden->Find("Group")->GetComponent<engine::ToggleGroup>();
    auto* toggle = awake->GetComponent<engine::Toggle>();
    // Joining works whether or not the group or the toggle is awake, so the group lists both
    // toggles while its own parent is inactive.
    toggle->SetGroup(group);
    hidden->Find("Sleeper")->GetComponent<engine::Toggle>()->SetGroup(group);
    ASSERT_EQ(group->Toggles().size(), 2u);

    Node::Destroy(hidden->Find("Sleeper"));
    m_headless.Step();
    // The sleeping toggle has to leave the group's list, or the group would keep a pointer to
    // freed memory.
    EXPECT_EQ(group->Toggles(), std::vector<engine::Toggle*>{toggle});
    Node::Destroy(hidden);
    m_headless.Step();
    // The other direction: the group is freed, and the toggle that is still alive may not point to
    // it any longer.
    EXPECT_EQ(toggle->GetGroup(), nullptr);
    m_headless.Click(Centre(awake));  // turning on asks the group, which is gone
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(ControlsTest, SliderValuesStayWithinTheLimits) {
    Node* root = Build(SLIDER);
    auto* slider = root->GetComponent<engine::Slider>();
    struct Case {
        float min, max;
        bool whole;
        float in, out;
    };
    const Case cases[] = {
        {0.5f, 2.5f, true, 10.0f, 2.0f},  // rounding 2.5 up would pass the maximum
        {0.5f, 2.5f, true, -3.0f, 1.0f},  // and 0.5 down would pass the minimum
        {10.0f, 0.0f, true, 4.4f, 4.0f},  // limits given the wrong way round
        {3.0f, 3.0f, false, 7.0f, 3.0f},  // no room at all
        {0.0f, 1.0f, false, std::nanf(""), 0.0f},
    };
    for (const Case& c : cases) {
        // One slider serves all cases, so the value is set last, once the rounding and the limits
        // of this case are in place.
        slider->SetWholeNumbers(c.whole);
        slider->SetLimits(c.min, c.max);
        slider->SetValue(c.in);
        EXPECT_FLOAT_EQ(slider->GetValue(), c.out) << c.min << ".." << c.max << " " << c.in;
        const float t = slider->GetNormalizedValue();
        // With equal limits the range is zero, and dividing by it could give not-a-number. That
        // would fail here too, as it satisfies neither comparison.
        EXPECT_TRUE(t >= 0.0f && t <= 1.0f);
    }
    // A track pressed while min == max stays put.
    slider->SetLimits(3.0f, 3.0f);
    m_headless.Click(At(root, 0.9f, 0.5f));
    EXPECT_FLOAT_EQ(slider->GetValue(), 3.0f);
}

TEST_F(ControlsTest, VerticalRangeSliderRunsUpItsTrack) {
    Node* root = Build(R"({"name": "PieceSizeSlider", "size": [40, 900],
        "components": [{"type": "Image"},
                       {"type": "RangeSlider", "direction": "bottomToTop", "min": 1, "max": 10,
                        "wholeNumbers": true, "low": 2, "high": 6}],
        "children": [
          {"name": "Fill", "anchorMin": [0, 0], "anchorMax": [1, 0], "size": [0, 0]},
          {"name": "LowHandle", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "size": [40, 40],
           "components": [{"type": "Image"}]},
          {"name": "HighHandle", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "size": [40, 40],
           "components": [{"type": "Image"}]}]})");
    auto* range = root->GetComponent<engine::RangeSlider>();
    // Along a vertical track the handles are placed by their y anchors: 2 lies at (2 - 1) / 9 and
    // 6 at (6 - 1) / 9.
    EXPECT_FLOAT_EQ(root->Find("LowHandle")->GetAnchorMin().y, 1.0f / 9.0f);
    EXPECT_FLOAT_EQ(root->Find("HighHandle")->GetAnchorMax().y, 5.0f / 9.0f);
    EXPECT_FLOAT_EQ(root->Find("Fill")->GetAnchorMax().y, 5.0f / 9.0f);
    EXPECT_FLOAT_EQ(root->Find("Fill")->GetAnchorMax().x, 1.0f);  // across the track untouched
    // Here the value sets the height, and x stays on the middle of the track.
    const auto at = [&](float value) { return At(root, 0.5f, (value - 1.0f) / 9.0f); };
    // 6.2 is nearest to the high handle at 6, and 1.8 in the next drag to the low one at 2.
    m_headless.Drag(at(6.2f), at(9.0f));
    EXPECT_FLOAT_EQ(range->GetHighValue(), 9.0f);
    m_headless.Drag(at(1.8f), at(4.0f));
    EXPECT_FLOAT_EQ(range->GetLowValue(), 4.0f);
    // Top to bottom puts the low end at the top.
    range->SetDirection(engine::RangeSlider::Direction::TOP_TO_BOTTOM);
    // The shares are now counted from the top: the low value 4 lies 3 / 9 down. The high value 9
    // lies 8 / 9 down, so the fill's lower edge follows the high value.
    EXPECT_FLOAT_EQ(root->Find("LowHandle")->GetAnchorMin().y, 1.0f - 3.0f / 9.0f);
    EXPECT_FLOAT_EQ(root->Find("Fill")->GetAnchorMin().y, 1.0f - 8.0f / 9.0f);
}

TEST_F(ControlsTest, OpenDropdownClosesOnEscapeOnAPressOutsideAndWhenDisabled) {
    Node* root = Build(R"({"name": "WorldDropdown", "position": [0, 300], "size": [500, 80],
        "components": [{"type": "Image"}, {"type": "Dropdown", "options": ["A", "B", "C"]}]})");
    auto* dropdown = root->GetComponent<engine::Dropdown>();
    // Four ways for an open list to go away without an option being chosen; the loop expects the
    // same state after each.
    const std::function<void()> closers[] = {
        [&] { m_headless.PressKey(Key::ESCAPE); },
        // A press alone is enough: a drag that starts outside the list closes it too.
        [&] {
            m_headless.PointerDown({50, 50});
        },
        [&] { dropdown->SetInteractable(false); },
        [&] { Node::Destroy(dropdown->GetList()); },  // taken away by someone else
    };
    for (const auto& close : closers) {
        // Undoes the closer that disables the control, so that Show() can open the list again.
        dropdown->SetInteractable(true);
        dropdown->Show();
        m_headless.Step();
        ASSERT_TRUE(dropdown->IsExpanded());
        close();
        // Some closers only queue input or mark a node as destroyed, so frames have to pass before
        // the result can be read.
        m_headless.Step(2);
        // Ends the press that the second closer leaves held down, so it cannot carry over into the
        // next round.
        m_headless.PointerUp({50, 50});
        m_headless.Step();
        EXPECT_FALSE(dropdown->IsExpanded());
        // Nothing of the list is left on screen, blocker included.
        EXPECT_EQ(m_headless.GetWorld().GetActiveScene()->FindRoot("Dropdown Blocker"), nullptr);
        EXPECT_EQ(dropdown->GetValue(), 0);
    }
}

TEST_F(ControlsTest, InputFieldShowsLongTextSlidingToKeepTheCaretInView) {
    Node* root = Build(Field("standard", 0));  // a 400-wide text of 10 units a character
    auto* field = root->GetComponent<engine::InputField>();
    Node* text = root->Find("Text");
    auto* label = text->GetComponent<engine::Label>();
    // Measured on the field itself, as a fixed edge to compare the caret and the text with.
    const float left = At(root, 0, 0.5f).x;
    m_headless.Click(Centre(root));
    m_headless.TypeText(std::string(30, 'a') + "<b>" + std::string(20, 'b'));  // 53 wide
    m_headless.Step();
    EXPECT_EQ(label->GetText(), field->GetText());
    EXPECT_EQ(label->GetLineCount(), 1);  // one line, and the tag shows as typed
    // The typed "<b>" counts as three ordinary characters and is not taken as markup, which the
    // width of 53 characters depends on.
    EXPECT_EQ(label->GetLayout().PlainText(), field->GetText());
    Node* caret = text->Find("Caret");
    // The view is the field's 400 units, both edges included, with a little slack for float
    // rounding.
    const auto caretInView = [&] {
        const float x = Centre(caret).x;
        return x >= left - 0.01f && x <= left + 400.0f + 0.01f;
    };
    // 53 characters are 530 wide. With the caret at their end the text has to slide by the 130
    // that do not fit.
    EXPECT_FLOAT_EQ(field->GetTextOffset(), 530.0f - 400.0f);
    EXPECT_TRUE(caretInView());
    m_headless.PressKey(Key::HOME);
    m_headless.Step();
    EXPECT_FLOAT_EQ(field->GetTextOffset(), 0.0f);
    EXPECT_TRUE(caretInView());
    for (int i = 0; i < 45; ++i) {
        m_headless.PressKey(Key::RIGHT);
        m_headless.Step();
    }
    // After 45 steps from the start the caret is at 450, so a slide of 50 just brings it to the
    // right edge.
    EXPECT_FLOAT_EQ(field->GetTextOffset(), 450.0f - 400.0f);
    EXPECT_TRUE(caretInView());
    // Deleting from the end pulls the text back: no blank beyond its end.
    m_headless.PressKey(Key::END);
    m_headless.Step();
    for (int i = 0; i < 20; ++i) {
        m_headless.PressKey(Key::BACKSPACE);
        m_headless.Step();
    }
    // 53 - 20 = 33 characters are 330 wide, less than 400, so nothing is left to slide.
    EXPECT_FLOAT_EQ(field->GetTextOffset(), 0.0f);  // 33 characters fit again
    EXPECT_TRUE(caretInView());
    // At rest the text shows from its beginning.
    m_headless.PressKey(Key::RETURN);
    m_headless.Step();
    EXPECT_FLOAT_EQ(field->GetTextOffset(), 0.0f);
    EXPECT_FLOAT_EQ(At(text, 0, 0.5f).x, left);
}

TEST_F(ControlsTest, InputFieldCaretGoesWhereTheClickLandsInMultiByteText) {
    Node* root = Build(Field("standard", 0));
    auto* field = root->GetComponent<engine::InputField>();
    // Gaps between characters lie at 0, 10, 20, 40, 60 and 70, and a click picks the nearest one.
    // The caret counts characters, not bytes: the end is 5, although the text takes 10 bytes in
    // UTF-8.
    field->SetText("aé日本b");  // advances 10, 10, 20, 20, 10
    const Vector2 left = At(root->Find("Text"), 0, 0.5f);
    struct Case {
        float x;
        size_t caret;
    };
    // The pairs sit on either side of a character's middle: 14 and 16 around 15, 29 and 31 around
    // 30. 200 is past the text and gives its end.
    const Case cases[] = {{2, 0},  {8, 1},  {14, 1}, {16, 2}, {29, 2},
                          {31, 3}, {45, 3}, {55, 4}, {200, 5}};
    for (const Case& c : cases) {
        m_headless.Click(left + Vector2{c.x, 0});
        ASSERT_TRUE(field->IsFocused());
        EXPECT_EQ(field->GetCaretPosition(), c.caret) << c.x;
    }
    // Editing at that caret works on whole characters.
    m_headless.Click(left + Vector2{58, 0});  // after 本
    m_headless.PressKey(Key::BACKSPACE);
    m_headless.Step();
    EXPECT_EQ(field->GetText(), "aé日b");
    m_headless.PressKey(Key::LEFT);
    m_headless.Step();
    m_headless.TypeText("ü");
    m_headless.Step();
    EXPECT_EQ(field->GetText(), "aéü日b");
    // The caret was 3 after the deletion, LEFT made it 2, and typing one character, though two
    // bytes long, moves it to 3.
    EXPECT_EQ(field->GetCaretPosition(), 3u);
}

TEST_F(ControlsTest, InputFieldFocusNeedsALiveFieldAndNumbersStayNumbers) {
    Node* root = Build(Field("decimal", 0));
    auto* field = root->GetComponent<engine::InputField>();
    field->SetText("-5");
    m_headless.Click(Centre(root));
    m_headless.PressKey(Key::HOME);
    m_headless.Step();
    m_headless.TypeText(".");
    m_headless.Step();
    EXPECT_EQ(field->GetText(), "-5");  // ".-5" is no number
    // Editing is ended first, so the next text is set on a field without focus.
    field->EndEdit();
    field->SetText(".-5");
    // The point comes first and is accepted, then the minus is refused because it no longer stands
    // at the start.
    EXPECT_EQ(field->GetText(), ".5");
    // A field that is not live cannot take the focus (nothing would ever end it).
    root->SetActive(false);
    field->Focus();
    EXPECT_FALSE(field->IsFocused());
    // Focused() is asked without an instance: no field anywhere may hold the focus now.
    EXPECT_EQ(engine::InputField::Focused(), nullptr);
}

}  // namespace
