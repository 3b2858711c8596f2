/*
 * Checks which lines reach the attribution service when levels are finished and advertisements are
 * shown or tapped. The fixture installs a recording attribution service and a mediation service
 * that has nothing ready, then creates the reporter under test. Tests raise the level's completion
 * event or the mediation's own events and compare the recorded text lines. Both services are in
 * place before the reporter is created and stay until its node has been destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../progress/ProgressFixture.h"
#include "engine/FrontEnd.h"
#include "play/Level.h"
#include "services/InstallAttributionReporter.h"
#include "services/Services.h"

namespace {

class RecordingAttribution : public engine::services::IAttributionService {
public:
    std::vector<std::string> lines;
    void RecordEvent(std::string_view name,
                     const engine::services::AttributionValues& values) override {
        // Flattens an event to its name followed by " key=value" for each value, in the order the
        // container yields them; an event without values is the bare name.
        std::string line(name);
        for (const auto& [key, value] : values)
            line += " " + key + "=" + value;
        lines.push_back(line);
    }
};

class SilentMediation : public engine::services::IMediationService {
public:
    void ShowBanner() override {}
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial() override {}
    bool IsRewardedVideoReady() override { return false; }
    void ShowRewardedVideo() override {}
    void SetConsent(bool) override {}
    engine::services::AdNetwork DefaultBannerNetwork() const override {
        return engine::services::AdNetwork::HOUSE_ADS;
    }
};

class InstallAttribution : public progresstest::ProgressFixture {
protected:
    InstallAttribution() {
        engine::services::Install({.mediation = &m_mediation, .attribution = &m_attribution});
        m_levels = AddManager<tessel::LevelManager>();
        m_reporter =
            engine::Node::Create("Reporter")->AddComponent<tessel::InstallAttributionReporter>();
    }
    // The step after Destroy runs while both services are still installed; the empty install then
    // drops the pointers to the members before they are destroyed.
    ~InstallAttribution() override {
        engine::Node::Destroy(m_reporter->GetNode());
        m_headless.Step();
        engine::services::Install({});
    }
    // Loading makes this the manager's current level, and the completion is then raised without a
    // Level object. A true `before` stands for a level finished earlier.
    void Complete(Mode mode, const std::string& world, int index, bool before) {
        m_levels->LoadLevel(mode, world, index);
        tessel::Level::OnComplete.Raise(nullptr, before);
    }

    RecordingAttribution m_attribution;
    SilentMediation m_mediation;
    tessel::LevelManager* m_levels = nullptr;
    tessel::InstallAttributionReporter* m_reporter = nullptr;
};

// Five finishes leave one line: index 2 ends a world of three levels, and basic-world-02 gives the
// 02 in the name.
TEST_F(InstallAttribution, OnlyTheFirstFinishOfABasicWorldIsReported) {
    Complete(Mode::BASIC, "basic-world-02", 2, false);  // last of three
    Complete(Mode::BASIC, "basic-world-02", 2, true);   // again
    Complete(Mode::BASIC, "basic-world-02", 1, false);  // not the last
    Complete(Mode::ROTATION, "rotation-world-01", 1, false);
    Complete(Mode::PREMIUM, "premium-world-01", 1, false);
    EXPECT_EQ(m_attribution.lines, std::vector<std::string>{"ce_level_02_reached_u"});
}

TEST_F(InstallAttribution, AdvertisementEventsCarryTheirNetworks) {
    m_mediation.OnBannerLoaded.Raise();
    m_mediation.OnBannerClicked.Raise();
    m_mediation.OnInterstitialClicked.Raise();
    m_mediation.OnRewardedVideoStarted.Raise();
    m_mediation.OnRewardedVideoRewarded.Raise();
    EXPECT_EQ(m_attribution.lines,
              (std::vector<std::string>{
                  "i_ad i_action=shown ad_type=banner ad_source=house_ads", "ce_banner",
                  "i_ad i_action=tap ad_type=banner ad_source=house_ads", "ce_interstitial",
                  "i_ad i_action=tap ad_type=interstitial ad_source=unknown",
                  "i_ad i_action=shown ad_type=rewarded ad_source=unknown", "i_watch_ended"}));
}

// The node is switched off but not destroyed. The same finish sends a line in the first test.
TEST_F(InstallAttribution, AnInactiveReporterSendsNothing) {
    m_reporter->GetNode()->SetActive(false);
    m_mediation.OnBannerClicked.Raise();
    Complete(Mode::BASIC, "basic-world-02", 2, false);
    EXPECT_TRUE(m_attribution.lines.empty());
}

}  // namespace
