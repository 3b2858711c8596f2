#pragma once

#include <string>

#include "engine/Event.h"

namespace tessel {

// The advertising networks a mediation service may fill an advertisement from.
enum class AdNetwork { UNKNOWN, HOUSE_ADS };

// The enumerator's name ("HOUSE_ADS"), the form analytics reports.
inline std::string AdNetworkName(AdNetwork network) {
    switch (network) {
        case AdNetwork::HOUSE_ADS:
            return "HOUSE_ADS";
        case AdNetwork::UNKNOWN:
            break;
    }
    return "UNKNOWN";
}

// Where in the game an advertisement was configured to appear; only its text is used.
struct AdPlacement {
    std::string name;
    const std::string& ToString() const { return name; }
};

// The outside service that shows banners, interstitials and rewarded videos. The game reaches
// it only through this interface; the platform hands in an implementation (see Services). Each
// end event is raised once per advertisement, on the main thread.
class IMediationService {
public:
    virtual ~IMediationService() = default;

    // Bottom of the screen, standard banner size; it stays.
    virtual void ShowBanner() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual void ShowRewardedVideo() = 0;
    // The player's data-privacy consent.
    virtual void SetConsent(bool granted) = 0;
    // The network the service's settings fill each kind of advertisement from.
    virtual AdNetwork DefaultBannerNetwork() const { return AdNetwork::UNKNOWN; }
    virtual AdNetwork DefaultInterstitialNetwork() const { return AdNetwork::UNKNOWN; }
    virtual AdNetwork DefaultRewardedVideoNetwork() const { return AdNetwork::UNKNOWN; }

    engine::Event<AdNetwork, const AdPlacement&> OnInterstitialCompleted;
    engine::Event<AdNetwork, const AdPlacement&> OnRewardedVideoCompleted;
    engine::Event<AdNetwork, const AdPlacement&> OnRewardedVideoSkipped;

    // What the player saw and did, for install attribution.
    engine::Event<> OnBannerLoaded;
    engine::Event<> OnBannerClicked;
    engine::Event<> OnInterstitialOpened;
    engine::Event<> OnInterstitialClicked;
    engine::Event<> OnRewardedVideoStarted;
    engine::Event<> OnRewardedVideoClicked;
    engine::Event<> OnRewardedVideoRewarded;
};

}  // namespace tessel
