#pragma once

#include <functional>

#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/FrontEnd.h"
#include "engine/Instance.h"
#include "startup/ManagerBase.h"

namespace tessel {

// Decides when the game may show a banner, an interstitial or a rewarded video, talks to the
// mediation service, keeps the music silent while a full-screen advertisement plays and calls
// the caller's handler when it ends.
class AdvertisingManager : public ManagerBase {
public:
    enum class State { IDLE = 0, INTERSTITIAL = 1, REWARDED_VIDEO = 2 };
    using AdCallback = std::function<void(engine::services::AdNetwork network,
                                          const engine::services::AdPlacement& placement)>;

    static constexpr double INTERSTITIAL_PAUSE_THRESHOLD = 30.0;  // seconds
    static constexpr double REWARDED_VIDEO_CHECK_INTERVAL = 1.0;  // seconds

    // The first manager created; cleared when it is freed.
    static inline engine::Instance<AdvertisingManager> instance{"AdvertisingManager"};
    // Raised when the banner is requested.
    static engine::Event<> OnBannerShown;

    AdvertisingManager();
    ~AdvertisingManager() override;

    void Init() override;

    bool CanShowBanner();
    void ShowBanner();
    bool bannerShowing() const { return m_bannerShowing; }

    bool CanShowInterstitial();
    // Does nothing at all (and never calls the handler) when CanShowInterstitial is false.
    void ShowInterstitial(AdCallback completeCallback);

    // Asks the service at most once a second; false at once while an advertisement shows.
    bool CanShowRewardedVideo();
    // Does nothing at all when CanShowRewardedVideo is false.
    void ShowRewardedVideo(AdCallback completeCallback, AdCallback skippedCallback);

    bool fullScreenAdShowing() const { return m_state != State::IDLE; }
    State state() const { return m_state; }

    bool showInterstitialOnResume() const { return m_showInterstitialOnResume; }
    void showInterstitialOnResume(bool value) { m_showInterstitialOnResume = value; }

    // The player's progress the minimum levels are measured against: the first level of the
    // initial basic world not yet completed.
    static int Progress();

protected:
    void OnApplicationPause(bool isPaused) override;

private:
    void OnInterstitialAdCompleted(engine::services::AdNetwork network,
                                   const engine::services::AdPlacement& placement);
    void OnRewardedAdCompleted(engine::services::AdNetwork network,
                               const engine::services::AdPlacement& placement);
    void OnRewardedAdSkipped(engine::services::AdNetwork network,
                             const engine::services::AdPlacement& placement);
    void OnAppResumedInterstitialShown(engine::services::AdNetwork network,
                                       const engine::services::AdPlacement& placement);
    void SilenceMusic();
    void RestoreMusic();
    void UnsubscribeRewarded();

    State m_state = State::IDLE;
    AdCallback m_interstitialCompleteCallback;
    AdCallback m_rewardedVideoCompleteCallback;
    AdCallback m_rewardedVideoSkippedCallback;
    engine::DateTime m_pauseTimestamp = engine::DateTime::MinValue();
    engine::DateTime m_interstitialShownTimestamp = engine::DateTime::MinValue();
    double m_interstitialMinimumInterval = 20.0;  // seconds
    bool m_rewardedVideoAvailable = false;
    engine::DateTime m_rewardedVideoCheckTimestamp = engine::DateTime::MinValue();
    float m_musicVolume = 0.0f;
    bool m_showInterstitialOnResume = true;
    bool m_bannerShowing = false;

    // The service whose end events are awaited, and the subscriptions to them.
    engine::services::IMediationService* m_service = nullptr;
    engine::Event<engine::services::AdNetwork, const engine::services::AdPlacement&>::Token
        m_interstitialToken = 0;
    engine::Event<engine::services::AdNetwork, const engine::services::AdPlacement&>::Token
        m_rewardedCompletedToken = 0;
    engine::Event<engine::services::AdNetwork, const engine::services::AdPlacement&>::Token
        m_rewardedSkippedToken = 0;
};

}  // namespace tessel
