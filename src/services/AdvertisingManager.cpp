/*
 * Gates and runs the game's banner, interstitial and rewarded video advertisements. Each Show
 * method first asks its Can method, which weighs m_state or the banner flag, the mediation
 * service's answer, timing or the player's progress. A full-screen advertisement moves m_state
 * away from IDLE, silences the music and subscribes to the service's end events before it starts.
 * The end handler undoes these steps and then calls the caller's handler. Init must run first,
 * since it reads the configured interval and starts the clock that spaces interstitials. Coming
 * back from a long pause can also trigger an interstitial.
 */
#include "services/AdvertisingManager.h"

#include "audio/MusicManager.h"
#include "data/Config.h"
#include "engine/Clock.h"
#include "progress/Profile.h"
#include "services/AnalyticsManager.h"
#include "services/Services.h"

namespace tessel {

engine::Event<> AdvertisingManager::OnBannerShown;

AdvertisingManager::AdvertisingManager() {
    // A second manager leaves the first one in place, and the destructor clears the pointer only
    // for the manager that holds it.
    if (!instance) instance = this;
}

AdvertisingManager::~AdvertisingManager() {
    // The service's events were subscribed with this manager's life, so they end with it.
    if (instance == this) instance = nullptr;
}

void AdvertisingManager::Init() {
    m_bannerShowing = false;
    m_interstitialMinimumInterval =
        Config::instance->GetValue("ads.interstitials.minimumInterval", 20.0f);
    // Counting from now makes the first interstitial wait out the minimum interval too, as if one
    // had just been shown.
    m_interstitialShownTimestamp = engine::Clock::UtcNow();
    m_showInterstitialOnResume = true;
    m_state = State::IDLE;
    m_initialized = true;
}

int AdvertisingManager::Progress() {
    const std::string world = Config::instance->GetValue("profile.initialWorldID", "");
    return Profile::instance->progress().GetWorld(LevelManager::Mode::BASIC, world).level;
}

// Only Init clears m_bannerShowing, so after one successful ShowBanner this stays false until the
// manager is initialized again.
bool AdvertisingManager::CanShowBanner() {
    if (m_bannerShowing) return false;
    return Progress() >= Config::instance->GetValue("ads.banners.minimumLevel", 0);
}

void AdvertisingManager::ShowBanner() {
    if (!CanShowBanner()) return;
    // Set before the service call and the event, so a handler that asks for the banner again is
    // refused.
    m_bannerShowing = true;
    if (engine::services::IMediationService* service = Services::Mediation()) service->ShowBanner();
    OnBannerShown.Raise();
}

// The cheap state check comes first and the progress lookup last. The interval must be exceeded,
// not just reached: with 20 seconds, an advertisement started at 100 still blocks at 120 and no
// longer at 121.
bool AdvertisingManager::CanShowInterstitial() {
    if (m_state != State::IDLE) return false;
    engine::services::IMediationService* service = Services::Mediation();
    if (!service || !service->IsInterstitialReady()) return false;
    if (engine::Clock::UtcNow().SecondsSince(m_interstitialShownTimestamp) <=
        m_interstitialMinimumInterval)
        return false;
    return Progress() >= Config::instance->GetValue("ads.interstitials.minimumLevel", 0);
}

void AdvertisingManager::ShowInterstitial(AdCallback completeCallback) {
    if (!CanShowInterstitial()) return;
    // The interval runs from the start of the advertisement, not from its end.
    m_interstitialShownTimestamp = engine::Clock::UtcNow();
    m_state = State::INTERSTITIAL;
    m_interstitialCompleteCallback = std::move(completeCallback);
    SilenceMusic();
    // Kept so that the end handler unsubscribes from the very service subscribed to here.
    // CanShowInterstitial has just found it present.
    m_service = Services::Mediation();
    m_interstitialToken = m_service->OnInterstitialCompleted.Subscribe(
        *this, [this](engine::services::AdNetwork n, const engine::services::AdPlacement& p) {
            OnInterstitialAdCompleted(n, p);
        });
    // Comes last, so the state, the handler and the subscription are in place even if the service
    // reports the end during this call.
    m_service->ShowInterstitial();
}

void AdvertisingManager::OnInterstitialAdCompleted(engine::services::AdNetwork network,
                                                   const engine::services::AdPlacement& placement) {
    if (m_service) m_service->OnInterstitialCompleted.Unsubscribe(&m_interstitialToken);
    // Back to IDLE before the caller's handler runs, so that handler finds the manager free and
    // may start another advertisement.
    m_state = State::IDLE;
    RestoreMusic();
    // Moved to a local and the member emptied before the call. A handler that starts a new
    // advertisement can then store its own callback without overwriting the one that is running.
    AdCallback callback = std::move(m_interstitialCompleteCallback);
    m_interstitialCompleteCallback = nullptr;
    if (callback) callback(network, placement);
}

// The service's readiness is cached, so callers may poll this freely. If it was asked at 10.0, a
// call at 10.4 reuses the answer and one at 11.0 asks again. The timestamp starts at the minimum
// date, so the first call asks. The state is read fresh on each call.
bool AdvertisingManager::CanShowRewardedVideo() {
    const engine::DateTime now = engine::Clock::UtcNow();
    if (now.SecondsSince(m_rewardedVideoCheckTimestamp) >= REWARDED_VIDEO_CHECK_INTERVAL) {
        m_rewardedVideoCheckTimestamp = now;
        engine::services::IMediationService* service = Services::Mediation();
        m_rewardedVideoAvailable = service && service->IsRewardedVideoReady();
    }
    return m_state == State::IDLE && m_rewardedVideoAvailable;
}

void AdvertisingManager::ShowRewardedVideo(AdCallback completeCallback,
                                           AdCallback skippedCallback) {
    if (!CanShowRewardedVideo()) return;
    engine::services::IMediationService* service = Services::Mediation();
    if (!service) return;  // the service went away since it last answered
    // At most one of the two handlers runs per advertisement, because either ending drops both.
    m_rewardedVideoCompleteCallback = std::move(completeCallback);
    m_rewardedVideoSkippedCallback = std::move(skippedCallback);
    m_state = State::REWARDED_VIDEO;
    SilenceMusic();
    m_service = service;
    m_rewardedCompletedToken = m_service->OnRewardedVideoCompleted.Subscribe(
        *this, [this](engine::services::AdNetwork n, const engine::services::AdPlacement& p) {
            OnRewardedAdCompleted(n, p);
        });
    m_rewardedSkippedToken = m_service->OnRewardedVideoSkipped.Subscribe(
        *this, [this](engine::services::AdNetwork n, const engine::services::AdPlacement& p) {
            OnRewardedAdSkipped(n, p);
        });
    m_service->ShowRewardedVideo();
}

// Removes both subscriptions whichever event fired, since an advertisement ends one way and the
// other handler must not linger into the next one.
void AdvertisingManager::UnsubscribeRewarded() {
    if (!m_service) return;
    m_service->OnRewardedVideoCompleted.Unsubscribe(&m_rewardedCompletedToken);
    m_service->OnRewardedVideoSkipped.Unsubscribe(&m_rewardedSkippedToken);
}

void AdvertisingManager::OnRewardedAdCompleted(engine::services::AdNetwork network,
                                               const engine::services::AdPlacement& placement) {
    UnsubscribeRewarded();
    m_state = State::IDLE;
    RestoreMusic();
    AdCallback callback = std::move(m_rewardedVideoCompleteCallback);
    m_rewardedVideoCompleteCallback = nullptr;
    m_rewardedVideoSkippedCallback = nullptr;
    if (callback) callback(network, placement);
}

// Mirrors the completed case, but runs the skipped handler, so a caller can withhold the reward.
void AdvertisingManager::OnRewardedAdSkipped(engine::services::AdNetwork network,
                                             const engine::services::AdPlacement& placement) {
    UnsubscribeRewarded();
    m_state = State::IDLE;
    RestoreMusic();
    AdCallback callback = std::move(m_rewardedVideoSkippedCallback);
    m_rewardedVideoCompleteCallback = nullptr;
    m_rewardedVideoSkippedCallback = nullptr;
    if (callback) callback(network, placement);
}

void AdvertisingManager::OnApplicationPause(bool isPaused) {
    const engine::DateTime now = engine::Clock::UtcNow();
    if (isPaused) {
        m_pauseTimestamp = now;
        return;
    }
    // An absence of exactly 30 seconds does not count, one of 31 does. CanShowInterstitial still
    // applies its own interval and level limits.
    if (now.SecondsSince(m_pauseTimestamp) <= INTERSTITIAL_PAUSE_THRESHOLD ||
        !CanShowInterstitial())
        return;
    // A false flag skips one interstitial and is then set back to true. Resumes that returned
    // above leave it as it is, so the skip waits for the next one that qualifies.
    if (m_showInterstitialOnResume) {
        ShowInterstitial(
            [this](engine::services::AdNetwork n, const engine::services::AdPlacement& p) {
                OnAppResumedInterstitialShown(n, p);
            });
    }
    m_showInterstitialOnResume = true;
}

void AdvertisingManager::OnAppResumedInterstitialShown(
    engine::services::AdNetwork network, const engine::services::AdPlacement& placement) {
    if (!AnalyticsManager::instance) return;
    AnalyticsManager::instance->ReportEvent(
        "interstitialCompleted", "trigger", "returnedFromMinimized", "adNetwork",
        engine::services::AdNetworkName(network), "adPlacement", placement.ToString());
}

void AdvertisingManager::SilenceMusic() {
    MusicManager* music = MusicManager::instance;
    if (!music) return;
    // Must be read before each silencing, because RestoreMusic writes this value back when the
    // advertisement ends.
    m_musicVolume = music->volume();
    // Silenced without writing 0 into the player's setting, so a profile saved while the
    // advertisement plays keeps the player's volume.
    music->silenced(true);
}

void AdvertisingManager::RestoreMusic() {
    MusicManager* music = MusicManager::instance;
    if (!music) return;
    // The volume goes back before the silence is lifted, so the music is heard again at the right
    // level.
    music->volume(m_musicVolume);
    music->silenced(false);
}

}  // namespace tessel
