/*
 * Plays the game screen against service doubles and checks what the end of an advertisement or
 * popup does to hints, popups, sounds and logged events. LaunchAtLevel resets the counts and
 * starts the game at a known level; the test then taps a button and decides itself when the video
 * ends, through EndVideo. That control over timing lets the second test destroy the screen while
 * an answer is still pending and look for any trace of it afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "services/ServiceDoubles.h"

namespace {

using gamescreentest::GameScreenFlow;
using tessel::LevelManager;
using tessel::Profile;

// The game screen with analytics going to a service the test reads.
class GameScreenCallbacks : public GameScreenFlow {
protected:
    GameScreenCallbacks() {
        // The services are installed as one set, so mediation and reminders are named again beside
        // the analytics.
        engine::services::Install(
            {.mediation = &m_mediation, .analytics = &m_analytics, .notifications = &m_reminders});
    }
    ~GameScreenCallbacks() override {
        // The game goes first, while the services it may still call exist. Left to the base class,
        // this would happen after m_analytics is already destroyed.
        m_headless.reset();
        engine::services::Install({});
    }

    void LaunchAtLevel(int hints) {
        // The doubles outlive a launch and the tests launch several times, so the counts start
        // from zero here.
        m_mediation.rewardedVideos = 0;
        m_mediation.interstitials = 0;
        LaunchWith([hints] {
            SetWorld(LevelManager::Mode::BASIC, "basic-world-01", 5);
            Profile::instance->player().SetHints(hints);
        });
        // Drops what the launch itself logged, leaving only events the test causes.
        m_analytics.logged.clear();
    }
    // The parameters of the last event of that name, as text.
    std::vector<std::pair<std::string, std::string>> LastEvent(const std::string& name) const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& event : m_analytics.logged) {
            if (event.name != name) continue;
            // Each later match replaces the earlier one, so the last event wins. The result is
            // empty both when no such event was logged and when it had no parameters.
            out.clear();
            for (const auto& parameter : event.parameters) {
                std::string value;
                // Text and whole numbers are turned into text; a parameter of another type comes
                // out as an empty string.
                if (const auto* text = std::get_if<std::string>(&parameter.value)) value = *text;
                if (const auto* number = std::get_if<int64_t>(&parameter.value))
                    value = std::to_string(*number);
                out.emplace_back(parameter.name, value);
            }
        }
        return out;
    }
    static std::string Value(const std::vector<std::pair<std::string, std::string>>& event,
                             const std::string& key) {
        for (const auto& [k, v] : event) {
            if (k == key) return v;
        }
        // Tells a missing key from one whose value is empty.
        return "<none>";
    }

    servicetest::FakeAnalyticsService m_analytics;
};

// A rewarded video watched on the game screen gives one hint, saved at once, and says so; one
// skipped gives nothing.
TEST_F(GameScreenCallbacks, AWatchedRewardedVideoGivesAHintSavesItAndSaysSo) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        m_mediation.ready = true;
        LaunchAtLevel(0);
        const std::string levelId = LevelManager::instance->level()->GetId();
        m_headless->Click(Centre(GameNode("ButtonRewardedVideo")));
        m_headless->Step(2);
        ASSERT_EQ(m_mediation.rewardedVideos, 1);
        // The double leaves the video open until this call, so the outcome arrives after the tap
        // has been handled.
        m_mediation.EndVideo(watched);
        m_headless->Step(10);

        const auto* counter = GameNode("HintCounterText")->GetComponent<engine::Label>();
        const auto event = LastEvent(watched ? "rewardedVideoCompleted" : "rewardedVideoSkipped");
        ASSERT_FALSE(event.empty());
        EXPECT_EQ(Value(event, "hintsBefore"), "0");
        EXPECT_EQ(Value(event, "id"), levelId);
        EXPECT_EQ(Value(event, "world"), "basic-world-01");
        // Index 5 in the world is reported as level 6, counted from one.
        EXPECT_EQ(Value(event, "level"), "6");
        if (!watched) {
            EXPECT_EQ(Profile::instance->player().hints(), 0);
            EXPECT_EQ(Popup(), "");
            continue;
        }
        EXPECT_EQ(Profile::instance->player().hints(), 1);
        EXPECT_EQ(counter->GetText(), "1");
        EXPECT_EQ(Popup(), "hintAwarded");
        EXPECT_EQ(m_sounds->Count("hintAwarded"), 1);

        // Saved: the next start has it.
        Launch();
        // This launch sets no hints, so the one found here can only come from the save.
        EXPECT_EQ(Profile::instance->player().hints(), 1);
    }
}

// A popup or an advertisement may end after the game screen is gone: its answer then reaches
// nothing, and the game goes on.
TEST_F(GameScreenCallbacks, AScreenDestroyedWhileItsPopupIsOpenIsNotCalledBack) {
    for (const char* what : {"level complete", "video prompt", "rewarded video"}) {
        SCOPED_TRACE(what);
        m_mediation.ready = true;
        // An interstitial is on offer, so the count of zero below means that none was asked for,
        // not that none was available.
        m_mediation.interstitialReady = true;
        LaunchAtLevel(0);
        // Kept to compare by address at the end: loading another level would change the current
        // one.
        const tessel::LevelProperties* level = LevelManager::instance->level();
        const std::string name = what;
        if (name == "level complete") {
            Solve();
            EXPECT_EQ(Game()->afterLevelStep(), tessel::AfterLevel::Step::LEVEL_COMPLETE);
        } else if (name == "video prompt") {
            m_headless->Click(Centre(GameNode("ButtonHint")));
            ASSERT_TRUE(StepUntilPopup("rewardedVideoPrompt"));
            m_headless->Step(30);  // in place, ready for keys
        } else {
            m_headless->Click(Centre(GameNode("ButtonRewardedVideo")));
            m_headless->Step(2);
            ASSERT_EQ(m_mediation.rewardedVideos, 1);
        }
        // From here on the list holds only popups opened after the screen is gone.
        m_opened.clear();
        engine::Node::Destroy(Game()->GetNode());
        m_headless->Step();
        ASSERT_EQ(Game(), nullptr);

        if (name == "level complete") {
            // The button may take a while to appear, so each step tries again until the popup
            // closes, for 600 steps at most. Running out of steps shows up in the popup check
            // below.
            m_headless->StepUntil(
                [&] {
                    engine::Node* next = PopupNode("ButtonNext");
                    if (next && next->IsActiveInHierarchy()) m_headless->Click(Centre(next));
                    return Popup() != "levelComplete";
                },
                600);
        } else if (name == "video prompt") {
            m_headless->PressKey(engine::Key::RETURN);
        } else {
            m_mediation.EndVideo(true);
        }
        m_headless->Step(30);
        EXPECT_EQ(Popup(), "");
        EXPECT_TRUE(Opened().empty()) << "the sequence went on for a screen that is gone";
        EXPECT_EQ(m_mediation.interstitials, 0);
        EXPECT_EQ(LevelManager::instance->level(), level) << "no next level was loaded";
        // The one video allowed is the one started before the screen was destroyed; answering the
        // prompt must not start another.
        const int videos = name == "rewarded video" ? 1 : 0;
        EXPECT_EQ(m_mediation.rewardedVideos, videos);
    }
}

}  // namespace
