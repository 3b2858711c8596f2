/*
 * Exercises the widgets in the headless front end, some from the shipped templates and some built
 * on bare nodes. The fixture registers the game's components and gives each test its own data
 * directory, log capture and engine. A test creates its nodes, sends pointer or key input or calls
 * the widget directly, steps a number of frames, and then compares states, transforms and the
 * callbacks collected in local variables. Waits are written as frame counts, so 30 steps are one
 * second. The fader's instance and the dropdown's closing event are static, so they are reached
 * without going through a particular node.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/Game.h"
#include "platform/headless/Headless.h"
#include "ui/framework/Fader.h"
#include "ui/tween/Easing.h"
#include "ui/tween/FadeZoomAnimation.h"
#include "ui/widgets/LongPressDetector.h"
#include "ui/widgets/MenuButtonPressAnimation.h"
#include "ui/widgets/OSFManager.h"
#include "ui/widgets/TextHighlight.h"
#include "ui/widgets/TextWidthLimit.h"
#include "ui/widgets/ToggleDropdown.h"
#include "ui/widgets/ToggleSwitch.h"

using engine::Node;
using engine::Vector2;

namespace {

// Makes a new directory for each call, or returns an empty string if that fails. The fixture
// removes it again when the test ends.
std::string FreshDataDir() {
    std::string dir = (std::filesystem::temp_directory_path() / "tessel-widgets-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer, and dir holds the final name afterwards.
    if (!mkdtemp(dir.data())) return {};
    return dir;
}

// Corners 0 and 2 lie diagonally opposite, so half their sum is the middle: (0, 0) and (200, 200)
// give (100, 100). World corners already include the parents' placement and any scale, so the
// result can be used as a pointer position.
Vector2 Centre(const Node* node) {
    Vector2 c[4];
    node->GetWorldCorners(c);
    return (c[0] + c[2]) * 0.5f;
}

// The shipped widget templates in the headless front end, at 30 frames a second.
class WidgetsTest : public ::testing::Test {
protected:
    // Runs before any test body, so the component types are registered by the time a template is
    // instantiated.
    WidgetsTest() { tessel::RegisterGameComponents(); }
    ~WidgetsTest() override {
        // The overload with an error code does not throw when removal fails; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }

    Node* Make(const char* path, Vector2 position = {}) {
        Node* node = engine::Templates::Instantiate(path);
        // Googletest's ASSERT macros need a function returning void, so a missing template is
        // reported with EXPECT and the caller gets null.
        EXPECT_NE(node, nullptr) << path;
        if (node) node->SetAnchoredPosition(position);
        return node;
    }

    engine::LogCapture m_log;
    // Has to stay above m_headless, whose initialiser reads it; members are initialised in the
    // order they are declared.
    std::string m_dataDir = FreshDataDir();
    platform::Headless m_headless{{TESSEL_RESOURCES_DIR, m_dataDir}};
};

// --- fader ---

TEST_F(WidgetsTest, FaderCoversFirstThenUncoversAndALongFrameMovesItOnlyAThirtieth) {
    Node* node = Make("Prefabs/UI/Fader");
    tessel::Fader* fader = tessel::Fader::instance;
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->GetState(), tessel::Fader::State::HIDDEN);
    EXPECT_FALSE(node->IsActiveSelf());
    EXPECT_EQ(fader->color(), tessel::Fader::DEFAULT_COLOR);

    fader->FadeIn();
    EXPECT_TRUE(node->IsActiveSelf());
    EXPECT_FLOAT_EQ(fader->Alpha(), 1.0f) << "a fade-in starts from a covered display";
    EXPECT_TRUE(fader->animating());

    // One frame of 0.5 s, far longer than the whole 0.125 s fade, which would be over if the step
    // were not capped. Capped at 1/30 s the fade is 0.267 of the way, and with a cubic ease-in the
    // alpha is still about 0.98.
    m_headless.StepWith(0.5f);
    EXPECT_FLOAT_EQ(fader->Alpha(), tessel::Easing::Apply(1.0f, 0.0f, tessel::Fader::MAX_STEP,
                                                          0.125f, tessel::EasingType::IN_CUBIC));
    EXPECT_TRUE(fader->animating()) << "half a second of frame moved the fade by 1/30 s only";
}

TEST_F(WidgetsTest, FaderCallsBackBeforeItStopsAnimatingAndACallbackMayChainTheNextFade) {
    Make("Prefabs/UI/Fader");
    tessel::Fader* fader = tessel::Fader::instance;
    std::vector<std::string> calls;
    // Each frame below lasts 0.05 s but counts as 1/30 s, so the 0.1 s fade takes three frames and
    // not two.
    fader->FadeOut(0.1f, [&] {
        calls.push_back(std::string("out, animating ") + (fader->animating() ? "yes" : "no"));
    });
    m_headless.StepWith(0.05f);  // 0.033 s counted
    m_headless.StepWith(0.05f);  // 0.067 s
    EXPECT_TRUE(calls.empty());
    m_headless.StepWith(0.05f);  // 0.1 s: the fade ends in this frame
    EXPECT_EQ(calls, std::vector<std::string>{"out, animating yes"});
    EXPECT_FALSE(fader->animating());
    EXPECT_TRUE(fader->showing());
    EXPECT_FLOAT_EQ(fader->Alpha(), 1.0f);

    // A fade started from a callback is not overwritten by the end of the one before.
    fader->FadeIn(0.05f, [&] { fader->FadeOut(0.05f); });
    // The first capped step reaches 0.033 s and the second passes 0.05 s, so the fade-in ends in
    // the second frame and its callback starts the fade-out. HIDDEN here would mean that the
    // finished fade had written its end state after the callback.
    m_headless.Step(2);
    EXPECT_EQ(fader->GetState(), tessel::Fader::State::FADING_OUT);

    // Zero-length fades end at once, callback first.
    fader->FadeIn(0.0f, [&] { calls.push_back("in"); });
    EXPECT_EQ(calls.back(), "in");
    EXPECT_EQ(fader->GetState(), tessel::Fader::State::HIDDEN);
}

TEST_F(WidgetsTest, TheMainSceneHasOneFaderAboveEveryScreenAndPopup) {
    tessel::Boot("Main");
    m_headless.Step();
    engine::Node* interface = nullptr;
    // The walk goes on while the callback returns true, so it ends at the first node with this
    // name. It passes const nodes, hence the cast.
    m_headless.GetWorld().WalkAll(true, [&](const Node& n) {
        if (n.GetName() == "Interface") interface = const_cast<Node*>(&n);
        return interface == nullptr;
    });
    ASSERT_NE(interface, nullptr);
    ASSERT_NE(tessel::Fader::instance, nullptr);
    // Later siblings are drawn over earlier ones, so being the last child is what keeps the fader
    // on top. A node added after it under the same parent would break this.
    EXPECT_EQ(interface->GetChild(interface->GetChildCount() - 1),
              tessel::Fader::instance->GetNode())
        << "drawn last, over the screens and the popups";
}

// --- fade-zoom ---

TEST_F(WidgetsTest, FadeZoomShrinksAndFadesInOnGameTimeAndSkipEndsItSilently) {
    // Built detached so that the delay is in place before the animation wakes.
    auto make = [](float delay) {
        auto node = Node::CreateDetached("Star");
        node->AddComponent<engine::Image>();
        auto* anim = node->AddComponent<tessel::FadeZoomAnimation>();
        anim->delay = delay;
        Node::Attach(std::move(node), nullptr);
        return anim;
    };
    tessel::FadeZoomAnimation* plain = make(0.0f);
    int completed = 0, started = 0;
    // The callbacks are set after attaching but before the first Step, so no frame has run without
    // them.
    plain->completeCallback = [&](tessel::FadeZoomAnimation&) { ++completed; };
    tessel::FadeZoomAnimation* delayed = make(0.5f);
    delayed->startCallback = [&](tessel::FadeZoomAnimation&) { ++started; };
    delayed->completeCallback = [&](tessel::FadeZoomAnimation&) { ++completed; };

    m_headless.Step();
    EXPECT_GT(plain->GetNode()->GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(delayed->GetNode()->GetLocalScale().x, 5.0f) << "waiting at the start";
    EXPECT_FLOAT_EQ(delayed->GetNode()->GetComponent<engine::Image>()->GetAlpha(), 0.0f);

    // Twenty frames pass at time scale 0. The animation follows game time, so its scale must not
    // move at all.
    engine::Time::SetTimeScale(0.0f);
    const float held = plain->GetNode()->GetLocalScale().x;
    m_headless.Step(20);
    EXPECT_FLOAT_EQ(plain->GetNode()->GetLocalScale().x, held) << "a paused game holds it";
    engine::Time::SetTimeScale(1.0f);

    // Skip puts the end values in place within the call, with no frame in between, and raises
    // neither the start nor the complete callback.
    delayed->Skip();
    EXPECT_TRUE(delayed->done());
    EXPECT_FLOAT_EQ(delayed->GetNode()->GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(delayed->GetNode()->GetComponent<engine::Image>()->GetAlpha(), 1.0f);

    // With the frame before the pause this makes nine frames of game time, 0.3 s; the twenty
    // paused frames add nothing.
    m_headless.Step(8);  // 0.25 s of game time after the pause
    EXPECT_TRUE(plain->done());
    EXPECT_FLOAT_EQ(plain->GetNode()->GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(plain->GetNode()->GetComponent<engine::Image>()->GetAlpha(), 1.0f);
    EXPECT_EQ(completed, 1) << "only the one that ran to its end";
    EXPECT_EQ(started, 0) << "skipped during its delay, it never began";
}

// --- switch ---

TEST_F(WidgetsTest, ASwitchPressedWhileSlidingIgnoresThePressAndReportsWhenTheSlideEnds) {
    Node* node = Make("Prefabs/UI/ToggleSwitch");
    auto* sw = node->GetComponent<tessel::ToggleSwitch>();
    int pressed = 0;
    std::vector<bool> changes;
    sw->onPressed.Subscribe([&] { ++pressed; });
    sw->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    m_headless.Step();
    EXPECT_EQ(sw->GetState(), tessel::ToggleSwitch::State::OFF);

    m_headless.PointerDown(Centre(node));
    m_headless.Step();
    EXPECT_EQ(sw->GetState(), tessel::ToggleSwitch::State::TURNING_ON);
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(pressed, 1);
    m_headless.PointerUp(Centre(node));
    m_headless.Step();
    m_headless.Click(Centre(node));  // while it slides
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(changes.empty()) << "nothing at the press";
    m_headless.Step(2);  // 0.167 s since the press
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(sw->GetState(), tessel::ToggleSwitch::State::ON);
    EXPECT_EQ(sw->m_thumbImage->GetNode()->GetAnchoredPosition(), sw->m_thumbOffsetOn);

    // Writing the value it already has does nothing, and Set jumps to the new state without a
    // slide. Neither raises an event, so both counts stay at one.
    sw->isOn(true);  // its current value
    sw->Set(false);  // at once, silently
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(sw->GetState(), tessel::ToggleSwitch::State::OFF);

    // Disabling changes the background colour within the call, and a click afterwards leaves the
    // switch off.
    sw->interactable(false);
    EXPECT_EQ(sw->m_backgroundImage->GetColor(), sw->m_backgroundColorDisabled);
    m_headless.Click(Centre(node));
    EXPECT_EQ(sw->GetState(), tessel::ToggleSwitch::State::OFF);
}

// Written from code, the switch slides with its sound and reports the new value, but it was not
// pressed.
TEST_F(WidgetsTest, WritingASwitchsValueFromCodeSlidesWithoutRaisingItsPress) {
    Node* node = Make("Prefabs/UI/ToggleSwitch");
    auto* sw = node->GetComponent<tessel::ToggleSwitch>();
    int pressed = 0;
    std::vector<bool> changes;
    sw->onPressed.Subscribe([&] { ++pressed; });
    sw->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    m_headless.Step();
    // The switch starts off, so writing true and then false is a real change each time and gives
    // exactly one report per write.
    for (const bool value : {true, false}) {
        SCOPED_TRACE(value ? "on" : "off");
        sw->isOn(value);
        EXPECT_EQ(sw->GetState(), value ? tessel::ToggleSwitch::State::TURNING_ON
                                        : tessel::ToggleSwitch::State::TURNING_OFF);
        // Eight frames are about 0.27 s, enough for the slide to finish and its report to be
        // raised.
        m_headless.Step(8);
        EXPECT_EQ(sw->GetState(),
                  value ? tessel::ToggleSwitch::State::ON : tessel::ToggleSwitch::State::OFF);
        EXPECT_EQ(sw->m_thumbImage->GetNode()->GetAnchoredPosition(),
                  value ? sw->m_thumbOffsetOn : sw->m_thumbOffsetOff);
    }
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

// --- dropdown of toggles ---

TEST_F(WidgetsTest, OpeningASecondDropdownSnapsTheFirstShutWithoutItsClosing) {
    Node* first = Make("Prefabs/UI/ToggleDropdown", {-280, 400});
    Node* second = Make("Prefabs/UI/ToggleDropdown", {280, 400});
    auto* a = first->GetComponent<tessel::ToggleDropdown>();
    auto* b = second->GetComponent<tessel::ToggleDropdown>();
    int closed = 0;
    // The event is static and shared by all dropdowns, so it would report the closing of either
    // one. The handler refers to a local variable, so it has to be unsubscribed before the test
    // returns.
    auto token =
        tessel::ToggleDropdown::OnClosed.Subscribe([&](tessel::ToggleDropdown*) { ++closed; });
    m_headless.Step(2);
    EXPECT_EQ(a->GetState(), tessel::ToggleDropdown::State::CLOSED);
    EXPECT_FALSE(first->Find("Panel")->IsActiveSelf());

    a->m_button->Click();
    EXPECT_EQ(a->GetState(), tessel::ToggleDropdown::State::OPENING);
    // About 0.27 s, enough for the panel to finish opening and the arrow to complete its half
    // turn.
    m_headless.Step(8);
    EXPECT_EQ(a->GetState(), tessel::ToggleDropdown::State::OPEN);
    EXPECT_FLOAT_EQ(first->Find("Header/Arrow")->GetLocalRotation(), 180.0f);

    // No frame runs between this click and the checks: the first dropdown is shut inside the
    // second one's click handling, with panel and arrow back at rest, and OnClosed is not raised.
    b->m_button->Click();
    EXPECT_EQ(a->GetState(), tessel::ToggleDropdown::State::CLOSED) << "at once";
    EXPECT_FALSE(first->Find("Panel")->IsActiveSelf());
    EXPECT_FLOAT_EQ(first->Find("Header/Arrow")->GetLocalRotation(), 0.0f);
    EXPECT_EQ(closed, 0);
    tessel::ToggleDropdown::OnClosed.Unsubscribe(token);

    // Setting a toggle from code is not mistaken for the player's choice.
    ASSERT_NE(b->GetToggle("Toggle1"), nullptr);
    b->SetToggle("Toggle1", true);
    EXPECT_TRUE(b->GetToggle("Toggle1")->IsOn());
}

// --- long press ---

TEST_F(WidgetsTest, ALongPressFiresOnceJustAfterTheThresholdAndSlidingOffCancelsIt) {
    Node* node = Node::Create("Hold");
    node->SetSizeDelta({200, 200});
    node->AddComponent<engine::Image>();
    auto* detector = node->AddComponent<tessel::LongPressDetector>();
    std::vector<double> fired;
    detector->onLongPress.Subscribe(
        [&] { fired.push_back(engine::Time::UnscaledTimeSinceStart()); });
    m_headless.Step();

    const Vector2 centre = Centre(node);
    m_headless.PointerDown(centre);
    m_headless.Step();
    // Read after the frame that handles the press, so the hold is measured from that frame.
    const double pressed = engine::Time::UnscaledTimeSinceStart();
    m_headless.Step(90);  // held for 3 s
    ASSERT_EQ(fired.size(), 1u);
    // The upper bound allows two frames past the one-second threshold, since the time is only
    // looked at once per frame. Holding on for 3 s must not fire a second time.
    EXPECT_GT(fired[0] - pressed, 1.0);
    EXPECT_LT(fired[0] - pressed, 1.0 + 2.0 / 30.0);
    m_headless.PointerUp(centre);
    m_headless.Step();

    m_headless.PointerDown(centre);
    m_headless.Step(15);
    // The pointer leaves after 15 frames, 0.5 s, which is below the threshold. The 60 frames that
    // follow last 2 s, so a count that kept running would fire. An offset of 400 is well outside
    // an element 200 wide.
    m_headless.PointerMove(centre + Vector2{400, 400});  // off the element, still held
    m_headless.Step(60);
    EXPECT_EQ(fired.size(), 1u);
}

// --- press squash ---

TEST_F(WidgetsTest, AButtonAtTwiceItsSizeSquashesToOnePointNineAndComesBack) {
    Node* node = Make("Prefabs/UI/MenuButton");
    // The squash starts from the scale the node has and not from 1, and the release has to return
    // to exactly 2. Three frames, 0.1 s, cover each direction.
    node->SetLocalScale(2.0f);
    m_headless.Step();
    m_headless.PointerDown(Centre(node));
    m_headless.Step(3);
    EXPECT_EQ(node->GetLocalScale(), (Vector2{1.9f, 1.9f}));
    EXPECT_EQ(node->GetComponent<tessel::MenuButtonPressAnimation>()->GetState(),
              tessel::MenuButtonPressAnimation::State::PRESSED);
    m_headless.PointerUp(Centre(node));
    m_headless.Step(3);
    EXPECT_EQ(node->GetLocalScale(), (Vector2{2.0f, 2.0f}));
}

// --- texts ---

TEST_F(WidgetsTest, HighlightTagsCarryTheColourInLowerCaseHex) {
    // In hexadecimal 255 is ff, 128 is 80 and 0 is 00, each written with two digits.
    const engine::Color orange = engine::Color::FromBytes(255, 128, 0);
    EXPECT_EQ(tessel::TextHighlight::GetString("Tap {Play} now", orange),
              "Tap <color=#ff8000>Play</color> now");
    EXPECT_EQ(tessel::TextHighlight::GetString("No braces", orange), "No braces");
    // The braces are gone after the first pass, so running the result through again finds nothing
    // to replace.
    const std::string once = tessel::TextHighlight::GetString("{a}", orange);
    EXPECT_EQ(tessel::TextHighlight::GetString(once, orange), once);
}

TEST_F(WidgetsTest, WidthLimitCutsToTheLongestBeginningThatFitsWithTheEllipsis) {
    // Headless text: every character is half the font size wide.
    Node* node = Node::Create("Caption");
    node->SetSizeDelta({600, 60});
    auto* label = node->AddComponent<engine::Label>();
    label->SetFontSize(40.0f);  // 20 units a character, "..." is 60
    label->SetWrap(false);
    label->SetText("Hello");
    auto* limit = node->AddComponent<tessel::TextWidthLimit>();
    // "Hello" is 5 x 20 = 100 wide and stays whole. A cut text has to be narrower than the limit,
    // not equal to it: seven letters and the dots make exactly 200 and are rejected.
    limit->m_maxWidth = 200.0f;
    m_headless.Step();
    EXPECT_EQ(label->GetText(), "Hello");

    label->SetText("abcdefghijklmnop");
    m_headless.Step();
    EXPECT_EQ(label->GetText(), "abcdef...") << "6 x 20 + 60 < 200 <= 7 x 20 + 60";
    // The cut text is 9 x 20 = 180 wide and so fits by itself; a further frame must not shorten it
    // or add more dots.
    m_headless.Step();
    EXPECT_EQ(label->GetText(), "abcdef...") << "stays cut";

    std::string accents;
    // Twelve characters in 24 bytes. The cut falls after six characters, which is byte 12;
    // counting bytes as characters would keep only three of them.
    for (int i = 0; i < 12; ++i)
        accents += "\xc3\xa9";  // two bytes each
    label->SetText(accents);
    m_headless.Step();
    EXPECT_EQ(label->GetText(), "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9...")
        << "whole characters only";

    // No width of its own: the label's rectangle, 600 wide, holds 26 characters and "...".
    limit->m_maxWidth = 0.0f;
    // At 40 x 20 = 800 the text is too wide for 600. With 27 letters and the dots it would be
    // exactly 600, which again does not count as fitting.
    label->SetText(std::string(40, 'x'));
    m_headless.Step();
    EXPECT_EQ(label->GetText(), std::string(26, 'x') + "...") << "26 x 20 + 60 < 600";
}

// --- one-shot effects ---

class OSFTest : public WidgetsTest {
protected:
    // The base constructor has already registered the components. Init comes last, after one frame
    // has run, so each test begins with its pools filled.
    OSFTest() {
        Node* node = Node::Create("OSFManager");
        m_manager = node->AddComponent<tessel::OSFManager>();
        m_parent = Node::Create("Layer");
        m_parent->Stretch();
        m_headless.Step();
        m_manager->Init();
    }
    tessel::OSFManager* m_manager = nullptr;
    Node* m_parent = nullptr;
};

TEST_F(OSFTest, APoolOfTwoPlaysTwiceAndGrowsOnlyWhenAskedTo) {
    ASSERT_TRUE(m_manager->initialized());
    ASSERT_EQ(m_manager->Pool("plusOne").size(), 2u);
    // Idle effects are parked under the manager, inactive and ready; the end of this test expects
    // the same condition again.
    for (tessel::OSF* osf : m_manager->Pool("plusOne")) {
        EXPECT_TRUE(osf->ready());
        EXPECT_FALSE(osf->GetNode()->IsActiveSelf());
        EXPECT_EQ(osf->GetNode()->GetParent(), m_manager->GetNode());
    }
    const std::vector<std::string> texts{"+1"};
    // Both pooled effects are now in use, so the third call returns null. Only the call whose last
    // argument is true may add one to the pool.
    EXPECT_NE(m_manager->Play("plusOne", m_parent, {10, 20, 0}, 0.0f, texts), nullptr);
    EXPECT_NE(m_manager->Play("plusOne", m_parent, {10, 20, 0}, 0.0f, texts), nullptr);
    EXPECT_EQ(m_manager->Play("plusOne", m_parent, {10, 20, 0}, 0.0f, texts), nullptr);
    tessel::OSF* third = m_manager->Play("plusOne", m_parent, {10, 20, 0}, 0.0f, texts, true);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(m_manager->Pool("plusOne").size(), 3u) << "the new one stays in the pool";
    EXPECT_EQ(third->GetNode()->GetParent(), m_parent);
    EXPECT_EQ(third->GetNode()->GetAnchoredPosition(), (Vector2{10, 20}));
    EXPECT_EQ(third->Texts().at(0)->GetText(), "+1");
    EXPECT_EQ(m_manager->Play("", m_parent, {}, 0.0f), nullptr);
    // Permission to grow does not help with an unknown name, which still gives null.
    EXPECT_EQ(m_manager->Play("noSuchEffect", m_parent, {}, 0.0f, std::nullopt, true), nullptr);

    // Back under the manager, inactive and at rest, once the last tween ends.
    m_headless.Step(40);
    for (tessel::OSF* osf : m_manager->Pool("plusOne")) {
        EXPECT_TRUE(osf->ready());
        EXPECT_FALSE(osf->GetNode()->IsActiveSelf());
        EXPECT_EQ(osf->GetNode()->GetParent(), m_manager->GetNode());
        EXPECT_EQ(osf->GetNode()->GetAnchoredPosition(), (Vector2{0, 0}));
    }
}

TEST_F(OSFTest, ADelayedEffectWaitsAndStopBringsEverythingBack) {
    tessel::OSF* burst = m_manager->Play("starBurst", m_parent, {0, 0, 0}, 0.5f);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->GetState(), tessel::OSF::State::DELAY);
    // The delay of 0.5 s is 15 frames, so the sixteenth is safely beyond it.
    m_headless.Step(16);
    EXPECT_EQ(burst->GetState(), tessel::OSF::State::PLAYING);
    // Stop takes effect within the call: the effect is ready and back under the manager before
    // another frame runs, although it was still playing.
    m_manager->Stop();
    EXPECT_TRUE(burst->ready());
    EXPECT_EQ(burst->GetNode()->GetParent(), m_manager->GetNode());
}

// --- keyboard focus ---

TEST_F(WidgetsTest, TabAndTheArrowsWalkTheControlsAndReturnPressesTheFocusedOne) {
    // Three rows: one button at the top, a button and a switch side by side in the middle, and one
    // button at the bottom. Tab follows the rows downwards and goes from left to right within a
    // row.
    Node* top = Make("Prefabs/UI/MenuButton", {0, 400});
    Node* left = Make("Prefabs/UI/MenuButton", {-280, 0});
    Node* right = Make("Prefabs/UI/ToggleSwitch", {280, 0});
    Node* bottom = Make("Prefabs/UI/MenuButton", {0, -400});
    left->SetSizeDelta({300, 140});
    int clicks = 0;
    bottom->GetComponent<engine::Button>()->OnClick.Subscribe([&] { ++clicks; });
    m_headless.Step();
    engine::EventSystem& events = m_headless.GetEngine().GetEventSystem();
    // The control's Focus child is active only while it holds the focus, so this tells what the
    // player sees, apart from what the event system reports.
    auto ring = [](Node* n) { return n->Find("Focus")->IsActiveSelf(); };
    EXPECT_EQ(events.GetSelected(), nullptr);
    EXPECT_FALSE(ring(top));

    const std::vector<Node*> order{top, left, right, bottom};
    for (Node* expected : order) {
        m_headless.PressKey(engine::Key::TAB);
        m_headless.Step();
        EXPECT_EQ(events.GetSelected(), expected) << "reading order";
    }
    EXPECT_TRUE(ring(bottom));
    EXPECT_FALSE(ring(top));
    m_headless.PressKey(engine::Key::TAB);
    m_headless.Step();
    EXPECT_EQ(events.GetSelected(), top) << "round again";

    // Shift has to be held in the frame that handles Tab, so it is released only after that Step.
    m_headless.KeyDown(engine::Key::LEFT_SHIFT);
    m_headless.PressKey(engine::Key::TAB);
    m_headless.Step();
    m_headless.KeyUp(engine::Key::LEFT_SHIFT);
    m_headless.Step();
    EXPECT_EQ(events.GetSelected(), bottom) << "Shift+Tab goes back";

    m_headless.PressKey(engine::Key::RETURN);
    m_headless.Step();
    EXPECT_EQ(clicks, 1);

    // From the bottom button, the left one is 400 up and 280 aside, about 490 away, while the top
    // one is straight ahead but 800 away. The nearer row wins over the better direction.
    m_headless.PressKey(engine::Key::UP);
    m_headless.Step();
    EXPECT_EQ(events.GetSelected(), left) << "the nearer row above, not the far one ahead";
    m_headless.PressKey(engine::Key::RIGHT);
    m_headless.Step();
    EXPECT_EQ(events.GetSelected(), right);
    // Space activates the focused control as Return did above; here it sets the switch sliding.
    m_headless.PressKey(engine::Key::SPACE);
    m_headless.Step();
    EXPECT_EQ(right->GetComponent<tessel::ToggleSwitch>()->GetState(),
              tessel::ToggleSwitch::State::TURNING_ON);
    m_headless.PressKey(engine::Key::UP);
    m_headless.Step();
    EXPECT_EQ(events.GetSelected(), top);

    // A control under something else cannot be reached.
    Node* cover = Node::Create("Cover");
    cover->Stretch();
    cover->AddComponent<engine::Image>();
    m_headless.Step();
    m_headless.PressKey(engine::Key::TAB);
    m_headless.Step();
    EXPECT_TRUE(events.FocusCandidates().empty());

    // The mouse takes the focus away.
    Node::Destroy(cover);
    m_headless.Step();
    m_headless.Click(Centre(left));
    EXPECT_EQ(events.GetSelected(), nullptr);
    EXPECT_FALSE(ring(top));
}

}  // namespace
