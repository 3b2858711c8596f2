/*
 * Drives AdvertisingManager over a fake mediation service on a simulated clock, checking when
 * interstitials, rewarded videos and banners may show, what happens to the music meanwhile and
 * what a return to the app sets off. The fixture builds and initialises music, analytics and
 * advertising; a test then moves time, asks for an advertisement and ends it through the fake
 * service, which is what runs the handlers. Configuration, profile and installed services are
 * shared by the whole process, so the fixture's destructor puts them back for the next test.
 */
#include <gtest/gtest.h>

#include "ServiceDoubles.h"
#include "TestFolders.h"
#include "audio/MusicManager.h"
#include "data/Config.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "game/Game.h"
#include "platform/headless/Headless.h"
#include "progress/Profile.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsManager.h"
#include "services/Services.h"

namespace {

using engine::services::AdNetwork;
using engine::services::AdPlacement;
using servicetest::FakeMediationService;
using servicetest::RecordingLogger;
using tessel::AdvertisingManager;
using State = tessel::AdvertisingManager::State;

// The manager with the engine's pause notification open to tests, which also need a return to
// the app that no leave came before (the engine reports only changes).
class TestAdvertisingManager : public AdvertisingManager {
public:
    using AdvertisingManager::OnApplicationPause;
};

// The advertising manager over a fake service, beside the real music manager (modifier 0.5,
// playing "loop") and an analytics manager with a recording logger, on the simulated clock.
class AdvertisingTest : public ::testing::Test {
protected:
    // The test's own text is parsed after the shared base text and before the manager's Init. The
    // base settings survive the second parse: the music modifier of 0.5 still applies with the
    // default argument.
    explicit AdvertisingTest(const char* config = R"({"ads": {}})") {
        tessel::RegisterGameComponents();
        tessel::Config::instance->Reset();
        tessel::Config::instance->ParseConfig(
            R"({"profile": {"initialWorldID": "basic-world-01"},
                "settings": {"musicVolumeModifier": 0.5}})");
        tessel::Config::instance->ParseConfig(config);
        tessel::Profile::instance->Reset();
        engine::services::Install({.mediation = &m_service});

        m_music = engine::Node::Create("MusicManager")->AddComponent<tessel::MusicManager>();
        m_music->Init();
        // With the modifier of 0.5 this is heard as 0.7 * 0.5 = 0.35, the number the music checks
        // look for.
        m_music->volume(0.7f);
        m_music->Play("loop");
        engine::Node* analytics = engine::Node::Create("AnalyticsManager");
        auto* manager = analytics->AddComponent<tessel::AnalyticsManager>();
        // The logger has to hang under the manager's node before Init, because Init starts the
        // loggers it finds there.
        m_logger = engine::Node::Create("Logger", analytics)->AddComponent<RecordingLogger>();
        manager->Init();
        m_ads = engine::Node::Create("AdvertisingManager")->AddComponent<TestAdvertisingManager>();
        m_ads->Init();
        // Taken right after Init, so that At(0) means the moment the manager started waiting.
        m_start = engine::Clock::UtcNow();
    }
    ~AdvertisingTest() override {
        // Uninstalled here because m_service is destroyed right after this body, and the installed
        // set holds a pointer to it.
        engine::services::Install({});
        tessel::Profile::instance->Reset();
        tessel::Config::instance->Reset();
    }

    // Times are absolute, not added up: At(60) followed by At(91) leaves the clock at 91 s. No
    // frame is run.
    void At(double secondsAfterInit) {
        m_headless.GetClock().Set(*m_start.AddSeconds(secondsAfterInit));
    }
    // Writes the level straight into the profile. The manager looks it up at each question, so a
    // change counts without another Init.
    void SetProgress(int level) {
        tessel::Profile::instance->progress()
            .GetWorld(tessel::LevelManager::Mode::BASIC, "basic-world-01")
            .level = level;
    }
    // A handler that counts its calls and keeps what it was handed.
    AdvertisingManager::AdCallback Counter(int& calls) {
        // The counter is held by reference and must outlive the advertisement. The kept network
        // and placement are those of whichever handler ran last.
        return [&calls, this](engine::services::AdNetwork network,
                              const engine::services::AdPlacement& placement) {
            ++calls;
            m_lastNetwork = network;
            m_lastPlacement = placement.ToString();
        };
    }
    // Reads the volume of the playing voice, not the manager's setting. A missing voice gives -1,
    // so it cannot pass for silence, which is 0.
    float Heard() {
        const auto* voice = m_headless.GetAudio().FindVoice(m_music->Track("loop")->GetVoice());
        return voice ? voice->volume : -1.0f;
    }

    // Declared first, so the engine exists before the constructor body creates nodes and is the
    // last member to be destroyed.
    platform::Headless m_headless{{TESSEL_RESOURCES_DIR, test_support::FreshDataDir("ads")}};
    FakeMediationService m_service;
    tessel::MusicManager* m_music = nullptr;
    RecordingLogger* m_logger = nullptr;
    TestAdvertisingManager* m_ads = nullptr;
    engine::DateTime m_start;
    engine::services::AdNetwork m_lastNetwork = engine::services::AdNetwork::UNKNOWN;
    std::string m_lastPlacement;
};

// The limit itself is excluded: exactly 20 s is still refused, 20.001 s is allowed.
TEST_F(AdvertisingTest, WithoutAConfiguredIntervalInterstitialsWaitMoreThan20Seconds) {
    // Seconds after start-up, and whether an interstitial may show then.
    const std::pair<double, bool> sinceStart[] = {
        {0, false}, {19.9, false}, {20, false}, {20.001, true}};
    for (const auto& [t, allowed] : sinceStart) {
        At(t);
        EXPECT_EQ(m_ads->CanShowInterstitial(), allowed) << t << " s after start";
    }
    int done = 0;
    // The clock still stands at 20.001 from the last round of the loop, which is why the second
    // table is offset by that amount.
    m_ads->ShowInterstitial(Counter(done));
    // It has to end before the next questions, since a showing advertisement refuses all others
    // whatever the time.
    m_service.FinishInterstitial();
    ASSERT_EQ(done, 1);
    // The interval counts from when the last one started.
    const std::pair<double, bool> sinceShown[] = {{10, false}, {20, false}, {20.5, true}};
    for (const auto& [t, allowed] : sinceShown) {
        At(20.001 + t);
        EXPECT_EQ(m_ads->CanShowInterstitial(), allowed) << t << " s after the last one";
    }
}

// Same set-up with limits configured: banners from level 3, interstitials from level 2 and 90 s
// apart.
class ConfiguredAdvertisingTest : public AdvertisingTest {
protected:
    ConfiguredAdvertisingTest()
        : AdvertisingTest(R"({"ads": {"banners": {"minimumLevel": 3},
                                      "interstitials": {"minimumLevel": 2, "minimumInterval": 90}}})") {
    }
};

TEST_F(ConfiguredAdvertisingTest, IntervalAndMinimumLevelComeFromTheSettings) {
    // 60 s would satisfy the unconfigured wait of 20 s but falls short of the configured 90.
    At(60);
    EXPECT_FALSE(m_ads->CanShowInterstitial());
    // The interval is now met, so the level decides: 1 is refused and 2 allowed, the minimum
    // itself being enough.
    At(91);
    SetProgress(1);
    EXPECT_FALSE(m_ads->CanShowInterstitial());
    SetProgress(2);
    EXPECT_TRUE(m_ads->CanShowInterstitial());
    // With time and level both met, a service that has nothing ready is still enough to refuse.
    m_service.interstitialReady = false;
    EXPECT_FALSE(m_ads->CanShowInterstitial());
}

TEST_F(ConfiguredAdvertisingTest, TheBannerWaitsForThreeLevelsAndIsRequestedOnce) {
    int shown = 0;
    // The event is static and the handler refers to a local variable, hence the Unsubscribe at the
    // end of the test.
    const auto token = AdvertisingManager::OnBannerShown.Subscribe([&] { ++shown; });
    // Levels 0, 1 and 2 are below the minimum. ShowBanner is called in spite of the refusal: it
    // makes the same test itself, so the service is not asked.
    for (int level = 0; level < 3; ++level) {
        SetProgress(level);
        EXPECT_FALSE(m_ads->CanShowBanner()) << level;
        m_ads->ShowBanner();
    }
    EXPECT_EQ(m_service.banners, 0);
    EXPECT_EQ(shown, 0);
    SetProgress(3);
    EXPECT_TRUE(m_ads->CanShowBanner());
    m_ads->ShowBanner();
    m_ads->ShowBanner();  // a later level start asks again: nothing
    SetProgress(7);
    m_ads->ShowBanner();
    EXPECT_EQ(m_service.banners, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(m_ads->bannerShowing());
    EXPECT_FALSE(m_ads->CanShowBanner());
    m_ads->Init();  // only a new start forgets the banner
    EXPECT_FALSE(m_ads->bannerShowing());
    AdvertisingManager::OnBannerShown.Unsubscribe(token);
}

TEST_F(AdvertisingTest, FullScreenAdvertisementsExcludeEachOther) {
    At(30);
    int interstitialDone = 0, videoDone = 0, videoSkipped = 0;
    m_ads->ShowInterstitial(Counter(interstitialDone));
    EXPECT_EQ(m_ads->state(), State::INTERSTITIAL);
    EXPECT_TRUE(m_ads->fullScreenAdShowing());
    EXPECT_FALSE(m_ads->CanShowRewardedVideo());
    // Refused because the interstitial holds the screen; both handlers are dropped and neither
    // counter moves.
    m_ads->ShowRewardedVideo(Counter(videoDone), Counter(videoSkipped));
    EXPECT_EQ(m_service.rewardedVideos, 0);
    // 70 s after the interstitial began the interval has long passed, so the refusal comes from
    // its still showing.
    At(100);
    EXPECT_FALSE(m_ads->CanShowInterstitial());
    m_service.FinishInterstitial();
    EXPECT_EQ(interstitialDone, 1);
    EXPECT_EQ(m_lastPlacement, "i1");
    EXPECT_FALSE(m_ads->fullScreenAdShowing());

    m_ads->ShowRewardedVideo(Counter(videoDone), Counter(videoSkipped));
    EXPECT_EQ(m_ads->state(), State::REWARDED_VIDEO);
    EXPECT_TRUE(m_ads->fullScreenAdShowing());
    EXPECT_FALSE(m_ads->CanShowInterstitial());
    m_service.SkipVideo();
    EXPECT_EQ(videoSkipped, 1);
    EXPECT_EQ(videoDone, 0);
    // The skip handler ran last and was handed UNKNOWN, replacing what the interstitial's handler
    // had stored.
    EXPECT_EQ(m_lastNetwork, engine::services::AdNetwork::UNKNOWN);
    m_service.CompleteVideo();  // handlers are let go after the end
    EXPECT_EQ(videoDone, 0);
    At(102);
    m_ads->ShowRewardedVideo(Counter(videoDone), Counter(videoSkipped));
    m_service.CompleteVideo();
    EXPECT_EQ(videoDone, 1);
    EXPECT_EQ(m_lastPlacement, "v1");
    EXPECT_EQ(m_ads->state(), State::IDLE);
}

TEST_F(AdvertisingTest, ARequestWhoseTestFailsShowsNothingAndCallsNothing) {
    At(30);
    m_service.interstitialReady = false;
    m_service.rewardedReady = false;
    int calls = 0;
    m_ads->ShowInterstitial(Counter(calls));
    m_ads->ShowRewardedVideo(Counter(calls), Counter(calls));
    EXPECT_EQ(m_service.interstitials + m_service.rewardedVideos, 0);
    // Ending advertisements that never started must not reach the handlers of the refused
    // requests.
    m_service.FinishInterstitial();
    m_service.CompleteVideo();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(m_ads->state(), State::IDLE);
    // Still 0.7 * 0.5: a refused request does not touch the music.
    EXPECT_FLOAT_EQ(Heard(), 0.35f);
}

TEST_F(AdvertisingTest, MusicIsSilencedAndComesBackAtTheVolumeItHadBefore) {
    At(30);
    for (int kind = 0; kind < 2; ++kind) {
        // Rounds at 60 s and 120 s leave more than the 20 s interval, so timing plays no part.
        At(60 + 60 * kind);
        EXPECT_FLOAT_EQ(Heard(), 0.35f);
        if (kind == 0) {
            // A null handler is accepted; the music must come back without one.
            m_ads->ShowInterstitial(nullptr);
        } else {
            m_ads->ShowRewardedVideo(nullptr, nullptr);
        }
        ASSERT_TRUE(m_ads->fullScreenAdShowing()) << kind;
        EXPECT_EQ(Heard(), 0.0f) << kind;
        // The player's setting is not lost to a profile saved meanwhile.
        EXPECT_FLOAT_EQ(tessel::Profile::instance->settings().audio().musicVolume(), 0.7f);
        m_music->volume(0.2f);  // changed by another path while the advertisement plays
        if (kind == 0) {
            m_service.FinishInterstitial();
        } else {
            m_service.CompleteVideo();
        }
        // Had the 0.2 been kept, 0.2 * 0.5 = 0.1 would be heard instead of 0.35.
        EXPECT_FLOAT_EQ(m_music->volume(), 0.7f) << kind;  // the saved value wins
        EXPECT_FLOAT_EQ(Heard(), 0.35f) << kind;
    }
}

TEST_F(AdvertisingTest, PollingForRewardedVideosAsksTheServiceAtMostOnceASecond) {
    // Twelve frames of a quarter second: questions at 0, 1 and 2 seconds.
    bool first = true;
    // Each question comes before its frame's step, so frame n asks at n * 0.25 s. The service is
    // reached at frames 0, 4 and 8; the frames between reuse the last answer.
    for (int frame = 0; frame < 12; ++frame) {
        EXPECT_TRUE(m_ads->CanShowRewardedVideo()) << frame;
        if (first) m_service.rewardedReady = false;  // the answer is kept until the next question
        first = false;
        // Ready again just before frame 4 asks anew. Frames 1 to 3 saw true only because the
        // answer of frame 0 was kept.
        if (frame == 3) m_service.rewardedReady = true;
        m_headless.StepWith(0.25f);
    }
    EXPECT_EQ(m_service.rewardedQuestions, 3);
    m_ads->ShowRewardedVideo(nullptr, nullptr);
    EXPECT_FALSE(m_ads->CanShowRewardedVideo());  // at once, without asking
    EXPECT_EQ(m_service.rewardedQuestions, 4);    // the show's own test asked at 3 s
}

TEST_F(AdvertisingTest, AReturnAfterMoreThan30SecondsShowsAnInterstitial) {
    // Past the 20 s interval, so the length of the absence alone decides.
    At(100);
    // Seconds away, and whether coming back shows an interstitial.
    const std::pair<double, bool> absences[] = {{10, false}, {30, false}, {31, true}};
    for (const auto& [away, shows] : absences) {
        const int before = m_service.interstitials;
        m_headless.SetPaused(true);
        // A step of zero length delivers the pause change without moving the clock; the absence is
        // added by hand afterwards.
        m_headless.StepWith(0.0f);
        m_headless.GetClock().Advance(away);
        m_headless.SetPaused(false);
        m_headless.StepWith(0.0f);
        EXPECT_EQ(m_service.interstitials - before, shows ? 1 : 0) << away << " s away";
        // Otherwise the advertisement would stay up; its end also produces the report checked
        // below.
        if (m_ads->fullScreenAdShowing()) m_service.FinishInterstitial();
    }
    // The one shown on return is reported as such.
    ASSERT_FALSE(m_logger->reports.empty());
    const auto& report = m_logger->reports.back();
    EXPECT_EQ(report.eventID, "interstitialCompleted");
    ASSERT_EQ(report.parameters.size(), 3u);
    EXPECT_EQ(std::get<std::string>(report.parameters[0].second), "returnedFromMinimized");
    EXPECT_EQ(std::get<std::string>(report.parameters[1].second), "HOUSE_ADS");
    EXPECT_EQ(std::get<std::string>(report.parameters[2].second), "i1");
}

TEST_F(AdvertisingTest, AReturnWithoutALeaveCountsAsALongAbsence) {
    At(10);  // too early for any interstitial: nothing, whatever the absence
    // False means the app came back. It is called directly because the engine would not announce a
    // return without a leave.
    m_ads->OnApplicationPause(false);
    EXPECT_EQ(m_service.interstitials, 0);
    // Beyond the 20 s wait, so the unknown absence now counts as long enough.
    At(25);
    m_ads->OnApplicationPause(false);
    EXPECT_EQ(m_service.interstitials, 1);
}

TEST_F(AdvertisingTest, AClearedFlagSkipsOneQualifyingReturnOnly) {
    auto leaveAndReturn = [&](double away) {
        m_headless.SetPaused(true);
        m_headless.StepWith(0.0f);
        m_headless.GetClock().Advance(away);
        m_headless.SetPaused(false);
        m_headless.StepWith(0.0f);
        if (m_ads->fullScreenAdShowing()) m_service.FinishInterstitial();
    };
    // The clock then runs 100, 105, 145, 185 s, so the interval never stands in the way.
    At(100);
    m_ads->showInterstitialOnResume(false);  // the rating popup sent the player to the store
    leaveAndReturn(5);                       // does not qualify: the flag stays cleared
    EXPECT_FALSE(m_ads->showInterstitialOnResume());
    leaveAndReturn(40);  // qualifies: shows nothing, sets the flag again
    EXPECT_EQ(m_service.interstitials, 0);
    EXPECT_TRUE(m_ads->showInterstitialOnResume());
    leaveAndReturn(40);
    EXPECT_EQ(m_service.interstitials, 1);
}

}  // namespace
