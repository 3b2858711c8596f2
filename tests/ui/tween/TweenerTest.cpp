/*
 * Runs tweens a frame at a time in the headless front end and checks what they pose. The timing
 * tests use a tween that only records the values handed to Animate, so their expected results are
 * lists of normalised times from 0 to 1. Where settings matter on waking, they go in while the
 * node is still detached; attaching it wakes the tween, and each Step then advances the clock by
 * the frame length given to Headless. The remaining tests build concrete tweens from a template or
 * by hand and read back the alpha, position or scale they drive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFolders.h"
#include "engine/CanvasGroup.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "game/Game.h"
#include "platform/headless/Headless.h"
#include "ui/tween/TweenAlpha.h"
#include "ui/tween/TweenAnchoredPosition.h"
#include "ui/tween/TweenPosition.h"
#include "ui/tween/TweenScale.h"
#include "ui/tween/Tweener.h"

using engine::Node;
using tessel::Tweener;
using State = tessel::Tweener::State;
using Mode = tessel::Tweener::Mode;

namespace {

// Notes every pose it is asked for.
class PoseRecorder : public Tweener {
public:
    // In call order since the last Take, so a single call that poses twice shows up as two
    // entries.
    std::vector<float> poses;
    int restores = 0;
    int caches = 0;

    void Animate(float t) override { poses.push_back(t); }
    // Hands the list over and leaves it empty, so the next check sees only what was posed after
    // this one.
    std::vector<float> Take() { return std::exchange(poses, {}); }

protected:
    // Counting is enough: the recorder drives no property, so there is no value to keep or put
    // back.
    void CacheOriginalValue() override { ++caches; }
    void RestoreOriginalValue() override { ++restores; }
};

// Frames of a quarter second, exact in binary, so the timer lands on the boundaries.
class TweenerFrames : public ::testing::Test {
protected:
    platform::Headless m_headless{
        {TESSEL_TEST_DATA_DIR "/ui", test_support::FreshDataDir("ui-tests"), 0.25f}};

    // A recorder configured before it wakes, as a template would.
    PoseRecorder* Make(Mode mode, float duration, float repeatDelay = 0.0f,
                       float initialDelay = 0.0f, bool playOnAwake = true) {
        // On an attached node AddComponent would wake the tween at once with its default settings,
        // so waking is put off until Attach, after the fields are set.
        auto node = Node::CreateDetached("Tween");
        auto* tween = node->AddComponent<PoseRecorder>();
        tween->mode = mode;
        tween->duration = duration;
        tween->repeatDelay = repeatDelay;
        tween->initialDelay = initialDelay;
        tween->playOnAwake = playOnAwake;
        // Ownership moves to the tree here and only raw pointers are kept. A second Make
        // overwrites m_node, which then refers to the latest tween's node.
        m_node = Node::Attach(std::move(node), nullptr);
        return tween;
    }
    // One frame; the poses it produced.
    std::vector<float> Frame(PoseRecorder* tween) {
        // Poses left over from before the step would be returned too, so a test that does not
        // check the waking pose drops it with Take first.
        m_headless.Step();
        return tween->Take();
    }

    Node* m_node = nullptr;
};

using Poses = std::vector<float>;

// Waking poses 0 before any frame has run; four frames of 0.25 s then reach 1.0, and DONE is set
// in the same frame that poses the end.
TEST_F(TweenerFrames, OncePlaysOnWakingAndStopsExactlyAtTheEnd) {
    PoseRecorder* tween = Make(Mode::ONCE, 1.0f);
    EXPECT_EQ(tween->caches, 1) << "the original value is kept on creation";
    EXPECT_EQ(tween->Take(), Poses{0.0f}) << "playing from the start pose";
    EXPECT_EQ(tween->GetState(), State::ANIMATING);
    EXPECT_TRUE(tween->playing());
    EXPECT_EQ(Frame(tween), Poses{0.25f});
    EXPECT_EQ(Frame(tween), Poses{0.5f});
    EXPECT_EQ(Frame(tween), Poses{0.75f});
    EXPECT_EQ(Frame(tween), Poses{1.0f}) << "accumulated 1 s: the end pose, once";
    EXPECT_EQ(tween->GetState(), State::DONE);
    EXPECT_FALSE(tween->playing());
    EXPECT_EQ(Frame(tween), Poses{});
}

// The pose at waking counts as the first entry, so the list is 0, 0.3, 0.6, 0.9, 1.0. That takes
// four frames, and the fifth adds nothing because the tween is done.
TEST(TweenerUneven, OnceNeverPosesPastTheEnd) {
    platform::Headless headless(
        {TESSEL_TEST_DATA_DIR "/ui", test_support::FreshDataDir("ui-tests"), 0.3f});
    Node* node = Node::Create("Tween");
    auto* tween = node->AddComponent<PoseRecorder>();
    headless.Step(5);
    ASSERT_EQ(tween->poses.size(), 5u);
    EXPECT_NEAR(tween->poses[3], 0.9f, 1e-6f);
    EXPECT_EQ(tween->poses[4], 1.0f) << "1.2 s in, the pose is the end, not 1.2";
    EXPECT_EQ(tween->GetState(), State::DONE);
}

// The overshoot is carried into the next round: 0.3, 0.6, 0.9, then 1.2 wraps to 0.2. The mode is
// changed after the tween has started, and Take discards the pose from waking. The sums need a
// tolerance because 0.3 has no exact binary form.
TEST(TweenerUneven, LoopWithoutRepeatDelayWrapsWithoutPosingTheEnd) {
    platform::Headless headless(
        {TESSEL_TEST_DATA_DIR "/ui", test_support::FreshDataDir("ui-tests"), 0.3f});
    Node* node = Node::Create("Tween");
    auto* tween = node->AddComponent<PoseRecorder>();
    tween->mode = Mode::LOOP;
    tween->Take();
    headless.Step(4);
    ASSERT_EQ(tween->poses.size(), 4u);
    EXPECT_NEAR(tween->poses[2], 0.9f, 1e-5f);
    EXPECT_NEAR(tween->poses[3], 0.2f, 1e-5f) << "from just below 1 to just above 0";
    for (float t : tween->poses)
        EXPECT_LT(t, 1.0f);
    EXPECT_EQ(tween->GetState(), State::ANIMATING);
}

// With a repeat delay the way back is not played: at 1 s the pose is 0 rather than 1. The delay of
// 0.5 s is two frames, the first silent and the second already posing the new start.
TEST_F(TweenerFrames, PingPongWithARepeatDelayJumpsBackAfterOneDurationAndWaits) {
    PoseRecorder* tween = Make(Mode::PING_PONG, 1.0f, 0.5f);
    tween->Take();
    EXPECT_EQ(Frame(tween), Poses{0.25f});
    EXPECT_EQ(Frame(tween), Poses{0.5f});
    EXPECT_EQ(Frame(tween), Poses{0.75f});
    EXPECT_EQ(Frame(tween), Poses{0.0f}) << "at the peak's time it jumps back to the start";
    EXPECT_EQ(tween->GetState(), State::REPEAT_DELAY);
    EXPECT_FALSE(tween->playing()) << "not playing while it waits";
    EXPECT_EQ(Frame(tween), Poses{});
    EXPECT_EQ(Frame(tween), Poses{0.0f}) << "after the repeat delay it starts again at 0";
    EXPECT_EQ(tween->GetState(), State::ANIMATING);
    EXPECT_TRUE(tween->playing());
    EXPECT_EQ(Frame(tween), Poses{0.25f});
}

// Four frames up and four frames down make a full cycle of 2 s, twice the duration. Each turning
// point is posed once, so the frame after 0.0 gives 0.25.
TEST_F(TweenerFrames, PingPongWithoutRepeatDelayGoesThereAndBack) {
    PoseRecorder* tween = Make(Mode::PING_PONG, 1.0f);
    tween->Take();
    m_headless.Step(4);
    EXPECT_EQ(tween->Take(), (Poses{0.25f, 0.5f, 0.75f, 1.0f}));
    m_headless.Step(4);
    EXPECT_EQ(tween->Take(), (Poses{0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_EQ(Frame(tween), Poses{0.25f});
}

// Unlike ping-pong with a delay, a loop holds its end pose while it waits. A frame is half the
// duration here, and the delay of 0.25 s is over after a single frame.
TEST_F(TweenerFrames, LoopWithARepeatDelayPosesTheEndThenWaits) {
    PoseRecorder* tween = Make(Mode::LOOP, 0.5f, 0.25f);
    tween->Take();
    EXPECT_EQ(Frame(tween), Poses{0.5f});
    EXPECT_EQ(Frame(tween), Poses{1.0f});
    EXPECT_EQ(tween->GetState(), State::REPEAT_DELAY);
    EXPECT_EQ(Frame(tween), Poses{0.0f});
    EXPECT_EQ(tween->GetState(), State::ANIMATING);
}

// A delay of 0.5 s is two frames: one without a pose, then one that poses 0 and switches to
// ANIMATING. The initial delay counts as playing, which the repeat delay does not.
TEST_F(TweenerFrames, TheInitialDelayShowsTheInitialValueThenAnimatesFromZero) {
    PoseRecorder* tween = Make(Mode::ONCE, 1.0f, 0.0f, 0.5f);
    EXPECT_EQ(tween->GetState(), State::INITIAL_DELAY);
    EXPECT_TRUE(tween->playing());
    EXPECT_EQ(tween->Take(), Poses{0.0f}) << "the initial value, 0 by default";
    EXPECT_EQ(Frame(tween), Poses{});
    EXPECT_EQ(Frame(tween), Poses{0.0f});
    EXPECT_EQ(tween->GetState(), State::ANIMATING);
    EXPECT_EQ(Frame(tween), Poses{0.25f});
}

TEST_F(TweenerFrames, PlayStopAndResetWorkFromAnyState) {
    PoseRecorder* tween = Make(Mode::ONCE, 1.0f, 0.0f, 0.0f, /*playOnAwake=*/false);
    tween->initialValue = 0.4f;
    EXPECT_EQ(tween->GetState(), State::INITIAL);
    EXPECT_EQ(tween->Take(), Poses{});
    EXPECT_EQ(Frame(tween), Poses{}) << "waits for Play";

    tween->Play();
    // Without an initial delay, Play starts from 0 and does not show the initial value of 0.4.
    EXPECT_EQ(tween->Take(), Poses{0.0f});
    EXPECT_EQ(Frame(tween), Poses{0.25f});

    tween->Stop();
    EXPECT_EQ(tween->Take(), Poses{}) << "Stop leaves the property where it is";
    EXPECT_EQ(tween->GetState(), State::DONE);
    EXPECT_EQ(Frame(tween), Poses{});

    tween->Reset();
    EXPECT_EQ(tween->Take(), (Poses{0.4f, 0.4f})) << "without a delay, posed at the initial value";
    EXPECT_EQ(tween->restores, 0);
    EXPECT_EQ(tween->GetState(), State::INITIAL);

    // This delay also stays in force for the reactivation below, which is why that ends in
    // INITIAL_DELAY and not in ANIMATING.
    tween->initialDelay = 0.25f;
    tween->Reset();
    EXPECT_EQ(tween->restores, 1) << "with a delay the original value comes back first";
    EXPECT_EQ(tween->Take(), Poses{0.4f});

    // Becoming active again plays again when the tween plays on waking.
    tween->playOnAwake = true;
    m_node->SetActive(false);
    m_node->SetActive(true);
    EXPECT_EQ(tween->GetState(), State::INITIAL_DELAY);
    EXPECT_EQ(tween->caches, 1) << "cached once, not on every activation";
}

TEST_F(TweenerFrames, ScaledTimeIsUsedOnlyWhenAsked) {
    PoseRecorder* unscaled = Make(Mode::ONCE, 1.0f);
    PoseRecorder* scaled = Make(Mode::ONCE, 1.0f);
    // Changed after the tween has begun playing, so the flag has to be read as frames pass and not
    // just at the start.
    scaled->ignoreTimescale = false;
    unscaled->Take();
    scaled->Take();
    // Only one frame runs at half speed: 0.25 s counts as 0.125 s for the scaled tween. The scale
    // goes back to 1 straight afterwards.
    engine::Time::SetTimeScale(0.5f);
    m_headless.Step();
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(unscaled->Take(), Poses{0.25f});
    EXPECT_EQ(scaled->Take(), Poses{0.125f});
}

// The four kinds, from a template, on the properties they drive.
class TweenKinds : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the log is already being captured when the
    // template is built. Registration comes first so that the game's component types are known by
    // then.
    TweenKinds() {
        tessel::RegisterGameComponents();
        m_root = engine::Templates::Instantiate("Prefabs/Tweens/All");
    }
    Node* Child(const char* name) { return m_root->Find(name); }

    // Declared first so that it sees the warnings raised while the template loads; the test for
    // unknown words counts them.
    engine::LogCapture m_log;
    platform::Headless m_headless{
        {TESSEL_TEST_DATA_DIR "/ui", test_support::FreshDataDir("ui-tests"), 0.25f}};
    Node* m_root = nullptr;
};

TEST_F(TweenKinds, EachKindDrivesItsProperty) {
    ASSERT_NE(m_root, nullptr);
    auto* group = Child("Group")->GetComponent<engine::CanvasGroup>();
    auto* picture = Child("Picture")->GetComponent<engine::Image>();
    Node* mover = Child("Mover");
    Node* flyer = Child("Flyer");
    Node* grower = Child("Grower");

    // Settings by name and by number.
    auto* alpha = Child("Picture")->GetComponent<tessel::TweenAlpha>();
    EXPECT_EQ(alpha->mode, Mode::PING_PONG);
    EXPECT_EQ(alpha->easingType, tessel::EasingType::LINEAR);
    EXPECT_EQ(mover->GetComponent<tessel::TweenAnchoredPosition>()->easingType,
              tessel::EasingType::LINEAR);
    EXPECT_EQ(flyer->GetComponent<tessel::TweenPosition>()->to.y, 500.0f);

    // Posed on waking: the group fades in from 0.2; the picture's own colour fades out.
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(picture->GetAlpha(), 1.0f);
    EXPECT_EQ(mover->GetAnchoredPosition(), (engine::Vector2{0, 0})) << "initial value pose";
    EXPECT_EQ(grower->GetLocalScale(), (engine::Vector2{1, 1}));

    // The mover is 0.25 s into its movement, so its delay took 0.5 s. The picture is on the first
    // leg of its ping-pong, at 1 - 0.375 = 0.625.
    m_headless.Step(3);  // 0.75 s
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.8f);
    EXPECT_FLOAT_EQ(picture->GetAlpha(), 1.0f - 0.75f / 2.0f);
    EXPECT_EQ(mover->GetAnchoredPosition(), (engine::Vector2{25, 50})) << "0.25 s past its delay";
    EXPECT_EQ(grower->GetLocalScale(), (engine::Vector2{2, 3})) << "done after 0.5 s";
    EXPECT_EQ(flyer->GetPosition(), (engine::Vector2{540, 960})) << "never played";

    // The world-position tween is posed in canvas space.
    auto* fly = flyer->GetComponent<tessel::TweenPosition>();
    // Half a second of play. The factor 0.75 is what a quadratic ease-out gives half-way, 1 - 0.5
    // x 0.5, which puts the point at (250, 400).
    fly->Play();
    m_headless.Step(2);
    const engine::Vector2 p = flyer->GetPosition();
    EXPECT_FLOAT_EQ(p.x, 100.0f + 200.0f * 0.75f);
    EXPECT_FLOAT_EQ(p.y, 100.0f + 400.0f * 0.75f);
}

// Restoring, which the tweens do on a delayed reset.
struct OpenTweenPosition : tessel::TweenPosition {
    using tessel::TweenPosition::RestoreOriginalValue;
};
// The using-declarations make the protected restore callable, so it can be tested without going
// through Reset.
struct OpenTweenScale : tessel::TweenScale {
    using tessel::TweenScale::RestoreOriginalValue;
};

TEST_F(TweenKinds, ThePositionTweenRestoresToItsStartPointTheOthersToTheirOriginal) {
    auto detached = Node::CreateDetached("Placed");
    // Set before the scale tween is added, so this is the value it keeps as the original.
    detached->SetLocalScale({0.5f, 0.25f});
    auto* position = detached->AddComponent<OpenTweenPosition>();
    position->from = {10, 20, 0};
    position->to = {30, 40, 0};
    position->playOnAwake = false;
    auto* scale = detached->AddComponent<OpenTweenScale>();
    scale->to = {3, 3, 1};
    scale->playOnAwake = false;
    Node* node = Node::Attach(std::move(detached), m_root);
    m_headless.Step();
    // Moved away from both the start point and the original scale, so a restore that did nothing
    // would show.
    node->SetPosition({700, 800});
    node->SetLocalScale({2.0f, 2.0f});
    position->RestoreOriginalValue();
    scale->RestoreOriginalValue();
    EXPECT_EQ(node->GetPosition(), (engine::Vector2{10, 20})) << "its from point, not 700, 800";
    EXPECT_EQ(node->GetLocalScale(), (engine::Vector2{0.5f, 0.25f})) << "as it was created";
}

// Two warnings, one for the mode and one for the easing, also mean that nothing else in the
// template warned while loading.
TEST_F(TweenKinds, UnknownWordsKeepTheDefaultsAndSayWhere) {
    auto* odd = Child("Odd")->GetComponent<tessel::TweenScale>();
    EXPECT_EQ(odd->mode, Mode::ONCE);
    EXPECT_EQ(odd->easingType, tessel::EasingType::OUT_QUADRATIC);
    EXPECT_EQ(m_log.Count(engine::LogLevel::WARNING), 2u);
    EXPECT_TRUE(m_log.Contains(engine::LogLevel::WARNING, "Prefabs/Tweens/All"));
}

}  // namespace
