/*
 * Builds node trees from JSON templates and loads a whole scene, then checks the nodes, the
 * lifecycle calls and the logged errors. Recorder components write their calls into the shared
 * Journal(), which shows their order across a tree, while headless.Step() advances frames by hand.
 * Broken input must give a null result, a smaller tree or a failed load, plus an ERROR line held
 * by a LogCapture that is set up before the call. The last test reads settings from parsed JSON
 * without an engine fixture.
 */
#include <gtest/gtest.h>

#include "engine/CanvasGroup.h"
#include "engine/EngineTestSupport.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"

using enginetest::Journal;
using enginetest::Recorder;
using Strings = std::vector<std::string>;

namespace {

class TemplateTest : public ::testing::Test, public enginetest::EngineFixture {};

// Prefabs/Card nests Prefabs/Badge twice, once with overrides.
TEST_F(TemplateTest, NestedTemplatesBuildWithTheirSettingsAndOverrides) {
    engine::Node* card = engine::Templates::Instantiate("Prefabs/Card");
    // A null card has to end the test here, because the lines below dereference it.
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetName(), "Card");
    EXPECT_EQ(card->GetSizeDelta(), (engine::Vector2{300, 400}));
    EXPECT_EQ(card->GetComponent<Recorder>()->tag, "card");

    engine::Node* plain = card->Find("Badge");
    engine::Node* gold = card->Find("GoldBadge");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(plain->GetComponent<Recorder>()->tag, "badge");
    EXPECT_EQ(gold->GetComponent<Recorder>()->tag, "gold") << "override sets the nested settings";
    // GetComponent alone would not reveal a second Recorder beside the first, so the count is
    // checked as well.
    EXPECT_EQ(gold->GetComponents<Recorder>().size(), 1u) << "override reuses the component";
    EXPECT_EQ(gold->GetAnchoredPosition(), (engine::Vector2{0, -150}));
    EXPECT_EQ(gold->GetComponent<engine::CanvasGroup>()->GetAlpha(), 0.5f) << "override adds";
    EXPECT_NE(gold->Find("Ribbon"), nullptr) << "the nested template's own children come along";
    EXPECT_FALSE(card->Find("Hidden")->IsActiveSelf());
}

TEST_F(TemplateTest, InstantiationRunsTheSameLifecycleAsNewObjects) {
    engine::Templates::Instantiate("Prefabs/Card");
    // Awake for the whole tree, then OnEnable; the inactive child sleeps.
    EXPECT_EQ(Journal(), (Strings{"card:Awake", "badge:Awake", "gold:Awake", "card:OnEnable",
                                  "badge:OnEnable", "gold:OnEnable"}));
    // Cleared so that the next comparison holds the first frame alone, in which the whole tree has
    // its Start before the first Update.
    Journal().clear();
    headless.Step();
    EXPECT_EQ(Journal(), (Strings{"card:Start", "badge:Start", "gold:Start", "card:Update",
                                  "badge:Update", "gold:Update"}));
}

TEST_F(TemplateTest, TemplatesMayBeAddressedWithTheirExtension) {
    EXPECT_NE(engine::Templates::Instantiate("Prefabs/Badge.json"), nullptr);
}

TEST_F(TemplateTest, BrokenTemplatesAreReportedAndBuildNothing) {
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"Prefabs/Missing", "not found"},
        {"Prefabs/Malformed", "not valid JSON"},
        {"../engine/Prefabs/Card", "not found"},  // stays inside the resource root
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so an earlier case's message cannot satisfy this one.
        engine::LogCapture log;
        EXPECT_EQ(engine::Templates::Instantiate(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, c.message)) << c.path;
    }
}

TEST_F(TemplateTest, ABrokenNestedTemplateIsLeftOutOfAnOtherwiseSoundTree) {
    engine::LogCapture log;
    engine::Node* loop = engine::Templates::Instantiate("Prefabs/SelfNesting");
    ASSERT_NE(loop, nullptr);
    // The repeat is dropped at the first nested level, so the outer node is built but stays
    // childless.
    EXPECT_EQ(loop->GetChildCount(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "'Prefabs/SelfNesting' includes itself"));
}

TEST_F(TemplateTest, UnknownComponentTypesAreSkippedWithAnError) {
    engine::LogCapture log;
    engine::Node* node = engine::Templates::Instantiate("Prefabs/UnknownType");
    ASSERT_NE(node, nullptr);
    // The bad entry costs neither the node nor its one remaining component.
    EXPECT_EQ(node->Components().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "unknown component type 'Spaceship'"));
}

TEST_F(TemplateTest, AsyncSceneLoadReportsProgressOverSeveralFramesThenWakesTheScene) {
    engine::World::Current()->CreateScene("Start");
    auto load = engine::SceneLoader::LoadAsync("Menu");
    std::vector<float> progress;
    int frames = 0;
    // Ten frames is the cap: a load that never finishes then fails the ASSERT below instead of
    // looping forever.
    while (!load->IsDone() && frames < 10) {
        progress.push_back(load->Progress());
        EXPECT_TRUE(Journal().empty()) << "nothing wakes before the load is done";
        headless.Step();
        ++frames;
    }
    ASSERT_TRUE(load->IsDone());
    EXPECT_GE(frames, 3);
    // Equal neighbours pass, so progress may stand still for a frame but may not fall.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(load->Progress(), 1.0f);
    ASSERT_NE(load->GetScene(), nullptr);
    EXPECT_EQ(load->GetScene()->GetName(), "Menu");
    EXPECT_EQ(load->GetScene()->GetRootCount(), 2u);
    EXPECT_EQ(Journal().front(), "menu:Awake");
    // Loaded beside the first scene, which stays active.
    EXPECT_NE(engine::World::Current()->GetActiveScene(), load->GetScene());
}

TEST_F(TemplateTest, MissingSceneFailsTheLoadWithoutStoppingTheGame) {
    engine::LogCapture log;
    auto load = engine::SceneLoader::LoadAsync("Nowhere");
    headless.Step(2);
    // A failed load counts as done too, so code that waits on IsDone() has to ask Failed() before
    // it relies on the scene.
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Failed());
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Scenes/Nowhere"));
}

}  // namespace

namespace {

TEST(TemplateSettings, NumbersOutOfRangeReadAsTheFallback) {
    const auto j = engine::Json::parse(
        R"({"big": 1e30, "huge": 1e300, "int": 7, "neg": -3.9, "text": "5", "vec": [1e300, 2],
            "ok": [1.5, -2]})");
    // 1e30 fits no int, so the fallback -1 comes back. -3.9 below does fit and loses its fraction
    // towards zero, giving -3.
    EXPECT_EQ(engine::json::Int(j, "big", -1), -1);
    EXPECT_EQ(engine::json::Int(j, "int", -1), 7);
    EXPECT_EQ(engine::json::Int(j, "neg", 0), -3);
    EXPECT_EQ(engine::json::Int(j, "text", 9), 9) << "template settings want numbers, not text";
    // 1e300 is a valid double but lies beyond the largest float, about 3.4e38.
    EXPECT_EQ(engine::json::Float(j, "huge", 2.5f), 2.5f);
    // One bad component rejects the whole vector: the result is {4, 4}, not {4, 2}.
    EXPECT_EQ(engine::json::Vec2(j, "vec", {4, 4}), (engine::Vector2{4, 4}));
    EXPECT_EQ(engine::json::Vec2(j, "ok", {0, 0}), (engine::Vector2{1.5f, -2}));
}

}  // namespace
