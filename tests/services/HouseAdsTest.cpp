/*
 * Plays the desktop's banner, interstitial and rewarded video in a headless front end and checks
 * the draw list, the recorded outcomes and the clicks that reach a game button underneath. The
 * fixture feeds the service its settings through callbacks, and the service's completion events
 * flow back into one list of strings. Time passes as a test steps frames, so the effect of a call
 * or a click is looked for after a step. The last test puts the advertising manager and the music
 * manager on top of the same service.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TestFolders.h"
#include "audio/MusicManager.h"
#include "data/Config.h"
#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Game.h"
#include "localisation/StringManager.h"
#include "platform/headless/Headless.h"
#include "platform/services/HouseAdsService.h"
#include "progress/Profile.h"
#include "services/AdvertisingManager.h"
#include "services/Services.h"

namespace {

using engine::services::AdNetwork;
using engine::services::AdPlacement;
using platform::HouseAdsService;

// The desktop's own advertisements on screen, driven frame by frame in the headless front end.
// Settings come from a map the test changes as it goes.
class HouseAdsTest : public ::testing::Test {
protected:
    // Settings() runs before the string manager exists. That works because the callbacks look up
    // the map and the manager when they are called, not when they are made.
    HouseAdsTest() : m_service(Settings()) {
        tessel::RegisterGameComponents();
        // The overlay's countdown speaks the game's language.
        m_headless.GetPlatform().SetSystemLanguage("English");
        auto* strings = engine::Node::Create("Strings")->AddComponent<tessel::StringManager>();
        strings->SetUseProfile(false);
        strings->Init();
        // All three outcomes go into one list, so a test checks their order and number along with
        // their kind.
        m_service.OnInterstitialCompleted.Subscribe(
            [this](engine::services::AdNetwork n, const engine::services::AdPlacement& p) {
                Note("interstitial", n, p);
            });
        m_service.OnRewardedVideoCompleted.Subscribe(
            [this](engine::services::AdNetwork n, const engine::services::AdPlacement& p) {
                Note("completed", n, p);
            });
        m_service.OnRewardedVideoSkipped.Subscribe(
            [this](engine::services::AdNetwork n, const engine::services::AdPlacement& p) {
                Note("skipped", n, p);
            });
        // Something of the game below the advertisements, to see that they block it.
        engine::Node* below = engine::Node::Create("GameButton");
        below->Stretch();
        below->AddComponent<engine::Image>();
        below->AddComponent<engine::Button>()->OnClick.Subscribe([this] { ++m_gameClicks; });
    }

    platform::ServiceSettings Settings() {
        platform::ServiceSettings s;
        // A key missing from the map gives back the service's own default, so with an empty map
        // the service runs on its defaults.
        s.getBool = [this](std::string_view key, bool fallback) {
            const auto it = m_bools.find(std::string(key));
            return it == m_bools.end() ? fallback : it->second;
        };
        s.getFloat = [](std::string_view, float fallback) { return fallback; };
        s.getText = [](std::string_view id, int value) {
            return tessel::StringManager::instance
                       ? tessel::StringManager::instance->FormatString(std::string(id), value)
                       : std::nullopt;
        };
        return s;
    }
    void Note(const std::string& what, engine::services::AdNetwork network,
              const engine::services::AdPlacement& placement) {
        // Builds entries such as "interstitial:HOUSE_ADS:houseInterstitial", which the tests
        // compare as whole strings.
        m_events.push_back(what + ":" + engine::services::AdNetworkName(network) + ":" +
                           placement.name);
    }
    // Asks what was drawn, not what exists in the node tree, so a hidden node counts as absent.
    bool Drawn(const std::string& node) { return !m_headless.DrawList().FindByNode(node).empty(); }
    bool Says(const std::string& text) { return !m_headless.DrawList().FindText(text).empty(); }
    void ClickClose() {
        // Corners 0 and 2 lie opposite each other, so half their sum is the button's centre. The
        // overlay must be open here, since Overlay() is null once the advertisement has closed.
        engine::Vector2 c[4];
        m_service.Overlay()->Find("Close")->GetWorldCorners(c);
        m_headless.Click((c[0] + c[2]) * 0.5f);
    }
    // Converts seconds to frames at 30 a second. The cast cuts off the fraction, so 0.5 is added
    // to round to the nearest frame: 1.1 s gives 33 frames even if the float product lands just
    // under 33.
    void Seconds(float s) { m_headless.Step(static_cast<int>(s * 30.0f + 0.5f)); }

    // Members are built in this order and destroyed in reverse, so the front end and the settings
    // map exist for as long as the service that uses them.
    platform::Headless m_headless{{TESSEL_RESOURCES_DIR, test_support::FreshDataDir("house-ads")}};
    std::map<std::string, bool> m_bools;
    HouseAdsService m_service;
    std::vector<std::string> m_events;
    int m_gameClicks = 0;
};

TEST_F(HouseAdsTest, TheBannerIsAStripAtTheBottomThatStays) {
    m_service.ShowBanner();
    // The repeated call must not add a second strip, hence the size of 1 below.
    m_service.ShowBanner();
    m_headless.Step();
    const auto strip = m_headless.DrawList().FindByNode("HouseAdBanner");
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_FLOAT_EQ(strip[0]->corners[0].y, 0.0f);
    EXPECT_FLOAT_EQ(strip[0]->corners[1].y, 170.0f);
    EXPECT_FLOAT_EQ(strip[0]->corners[2].x - strip[0]->corners[0].x, 1080.0f);
    Seconds(10);
    EXPECT_TRUE(Drawn("HouseAdBanner"));
}

TEST_F(HouseAdsTest, AnInterstitialCountsDownBeforeItCanBeClosed) {
    ASSERT_TRUE(m_service.IsInterstitialReady());
    m_service.ShowInterstitial();
    EXPECT_FALSE(m_service.IsInterstitialReady());  // one at a time
    EXPECT_FALSE(m_service.IsRewardedVideoReady());
    m_headless.Step();
    EXPECT_TRUE(Drawn("HouseAdOverlay"));
    EXPECT_TRUE(Says("Close in 3"));
    EXPECT_FALSE(Drawn("Close"));
    m_headless.Click({540.0f, 300.0f});  // the overlay covers the game
    // The label rounds the time left up: about 1.5 of 3 seconds have gone, and the rest shows as
    // 2.
    Seconds(1.5f);
    EXPECT_TRUE(Says("Close in 2"));
    Seconds(1.5f);
    EXPECT_TRUE(Drawn("Close"));
    // Reaching the end of the countdown reports nothing; the event comes with the click on Close.
    EXPECT_TRUE(m_events.empty());
    ClickClose();
    m_headless.Step();
    EXPECT_EQ(m_events, (std::vector<std::string>{"interstitial:HOUSE_ADS:houseInterstitial"}));
    EXPECT_FALSE(Drawn("HouseAdOverlay"));
    EXPECT_EQ(m_service.Overlay(), nullptr);
    EXPECT_EQ(m_gameClicks, 0);
    // The same click as under the overlay now counts, which shows that the earlier zero came from
    // the overlay and not from a point that misses the button.
    m_headless.Click({540.0f, 300.0f});
    EXPECT_EQ(m_gameClicks, 1);
    EXPECT_TRUE(m_service.IsInterstitialReady());
}

TEST_F(HouseAdsTest, ARewardedVideoClosedEarlyIsSkippedAndWatchedToTheEndIsCompleted) {
    m_service.ShowRewardedVideo();
    m_headless.Step();
    EXPECT_TRUE(Says("Reward in 5"));
    EXPECT_TRUE(Drawn("Close"));
    // Closing after 2 of the 5 seconds gives "skipped". The second showing runs 5.2 seconds, past
    // the end, and gives "completed".
    Seconds(2);
    ClickClose();
    m_headless.Step();
    m_service.ShowRewardedVideo();
    Seconds(5.2f);
    EXPECT_TRUE(Says("Reward earned!"));
    ClickClose();
    m_headless.Step();
    EXPECT_EQ(m_events, (std::vector<std::string>{"skipped:HOUSE_ADS:houseRewardedVideo",
                                                  "completed:HOUSE_ADS:houseRewardedVideo"}));
}

TEST_F(HouseAdsTest, AvailabilityFollowsTheSettingsAsTheyChange) {
    struct Case {
        std::map<std::string, bool> settings;
        bool interstitial, video;
    };
    const Case cases[] = {
        {{}, true, true},
        {{{"ads.house.interstitialReady", false}}, false, true},
        {{{"ads.house.rewardedVideoReady", false}}, true, false},
        {{{"ads.house.enabled", false}}, false, false},
    };
    for (const auto& c : cases) {
        // The service was built long before this assignment, so the answers below are right only
        // if it reads its settings anew at each question. The last case leaves everything switched
        // off for the banner check.
        m_bools = c.settings;
        EXPECT_EQ(m_service.IsInterstitialReady(), c.interstitial);
        EXPECT_EQ(m_service.IsRewardedVideoReady(), c.video);
    }
    m_service.ShowBanner();  // switched off: no banner either
    m_headless.Step();
    EXPECT_FALSE(Drawn("HouseAdBanner"));
}

// The whole way: the advertising manager asks the house service, the music falls silent, the
// player closes the advertisement, the game's handler runs and the music comes back.
TEST_F(HouseAdsTest, TheAdvertisingManagerDrivesTheHouseInterstitial) {
    tessel::Config::instance->Reset();
    tessel::Config::instance->ParseConfig(
        R"({"profile": {"initialWorldID": "basic-world-01"}, "settings": {"musicVolumeModifier": 1}, "ads": {"interstitials": {"minimumInterval": 1}}})");
    tessel::Profile::instance->Reset();
    engine::services::Install({.mediation = &m_service});
    auto* music = engine::Node::Create("MusicManager")->AddComponent<tessel::MusicManager>();
    music->Init();
    music->volume(0.6f);
    music->Play("loop");
    auto* ads =
        engine::Node::Create("AdvertisingManager")->AddComponent<tessel::AdvertisingManager>();
    ads->Init();
    // Waits 33 frames, just over the minimum interval of 1 second set in the configuration above.
    Seconds(1.1f);
    ASSERT_TRUE(ads->CanShowInterstitial());
    int done = 0;
    ads->ShowInterstitial(
        [&](engine::services::AdNetwork network, const engine::services::AdPlacement&) {
            ++done;
            EXPECT_EQ(network, engine::services::AdNetwork::HOUSE_ADS);
        });
    // Runs past the 3 second countdown, so that Close is there to be clicked.
    Seconds(3.1f);
    EXPECT_EQ(music->Track("loop")->GetVolume(), 0.0f);
    ClickClose();
    m_headless.Step();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ads->fullScreenAdShowing());
    EXPECT_FLOAT_EQ(music->Track("loop")->GetVolume(), 0.6f);
    // The table holds a plain pointer to the fixture's service, so it is emptied before the
    // fixture goes away.
    engine::services::Install({});
    tessel::Profile::instance->Reset();
    tessel::Config::instance->Reset();
}

}  // namespace
