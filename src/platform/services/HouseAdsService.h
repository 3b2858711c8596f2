#pragma once

#include <memory>
#include <string>

#include "engine/FrontEnd.h"
#include "engine/Ref.h"
#include "platform/services/ServiceSettings.h"

namespace engine {
class Node;
}

namespace platform {

class HouseAdOverlay;

// The desktop mediation service: it shows the game's own advertisements. The banner is a strip
// at the bottom; the interstitial and the rewarded video are full-screen overlays with a
// countdown and a close button that raise the service's end events when closed. Everything it
// shows lives in a scene of its own, "HouseAds", above the game's scenes.
//
// Settings (read at every question, so they can be switched while the game runs):
//   "ads.house.enabled"                 bool, default true: false makes nothing ready
//   "ads.house.interstitialReady"       bool, default true
//   "ads.house.rewardedVideoReady"      bool, default true
//   "ads.house.interstitialCountdown"   float seconds, default 3: until the close button shows
//   "ads.house.rewardedVideoCountdown"  float seconds, default 5: until the reward is earned
class HouseAdsService final : public engine::services::IMediationService {
public:
    static constexpr const char* SCENE_NAME = "HouseAds";
    static constexpr const char* BANNER_TEMPLATE = "Prefabs/Services/HouseAdBanner";
    static constexpr const char* OVERLAY_TEMPLATE = "Prefabs/Services/HouseAdOverlay";
    static constexpr const char* INTERSTITIAL_PLACEMENT = "houseInterstitial";
    static constexpr const char* REWARDED_VIDEO_PLACEMENT = "houseRewardedVideo";

    explicit HouseAdsService(ServiceSettings settings = {});
    ~HouseAdsService() override;

    void ShowBanner() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    bool IsRewardedVideoReady() override;
    void ShowRewardedVideo() override;
    void SetConsent(bool granted) override { m_consent = granted; }
    engine::services::AdNetwork DefaultBannerNetwork() const override {
        return engine::services::AdNetwork::HOUSE_ADS;
    }
    engine::services::AdNetwork DefaultInterstitialNetwork() const override {
        return engine::services::AdNetwork::HOUSE_ADS;
    }
    engine::services::AdNetwork DefaultRewardedVideoNetwork() const override {
        return engine::services::AdNetwork::HOUSE_ADS;
    }

    bool consent() const { return m_consent; }
    // What is on screen now (null when nothing).
    engine::Node* Banner() const { return m_banner.Get(); }
    engine::Node* Overlay() const { return m_overlay.Get(); }

private:
    friend class HouseAdOverlay;
    enum class Kind { INTERSTITIAL, REWARDED_VIDEO };
    bool Enabled() const { return m_settings.Bool("ads.house.enabled", true); }
    void ShowOverlay(Kind kind);
    // Called by the overlay when the player closes it.
    void OnOverlayClosed(Kind kind, bool watched);
    void OnOverlayClicked(Kind kind);

    ServiceSettings m_settings;
    bool m_consent = false;
    engine::Ref<engine::Node> m_banner;
    engine::Ref<engine::Node> m_overlay;
    // Expires with the service, so an overlay that outlives it raises nothing.
    std::shared_ptr<HouseAdsService*> m_self;
};

}  // namespace platform
