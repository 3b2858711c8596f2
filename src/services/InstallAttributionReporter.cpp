/*
 * Reports advertisement activity and finished worlds to the attribution service. Enabling the
 * component subscribes it to level completion and, when a mediation service exists, to that
 * service's events; disabling it takes the subscriptions back. The handlers all end in Send, which
 * does nothing while no attribution service is installed.
 */
#include "services/InstallAttributionReporter.h"

#include <cctype>
#include <exception>

#include "engine/FrontEnd.h"
#include "level/LevelEvents.h"
#include "progress/LevelManager.h"
#include "services/Services.h"
#include "util/Format.h"

namespace tessel {

namespace {
// The cast to unsigned char is required, because tolower is undefined for negative char values.
std::string LowerName(engine::services::AdNetwork network) {
    std::string name = engine::services::AdNetworkName(network);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}
}  // namespace

void InstallAttributionReporter::OnEnable() {
    // Remembered so that OnDisable unsubscribes from the same service, even if another is
    // installed by then.
    m_mediation = Services::Mediation();
    // The network names are read once per enabling and reused for each event. Without a service
    // they come from UNKNOWN.
    m_bannerNetwork = LowerName(m_mediation ? m_mediation->DefaultBannerNetwork()
                                            : engine::services::AdNetwork::UNKNOWN);
    m_interstitialNetwork = LowerName(m_mediation ? m_mediation->DefaultInterstitialNetwork()
                                                  : engine::services::AdNetwork::UNKNOWN);
    m_rewardedVideoNetwork = LowerName(m_mediation ? m_mediation->DefaultRewardedVideoNetwork()
                                                   : engine::services::AdNetwork::UNKNOWN);
    // Subscribed before the early return below, so finished worlds are reported even without a
    // mediation service.
    m_levelToken =
        LevelEvents::OnComplete.Subscribe(*this, [this](Level* level, bool previouslyCompleted) {
            OnLevelComplete(level, previouslyCompleted);
        });
    if (!m_mediation) return;
    engine::services::IMediationService& m = *m_mediation;
    // Each slot of m_tokens belongs to one event, and OnDisable must use the same numbering.
    m_tokens[0] =
        m.OnBannerLoaded.Subscribe(*this, [this] { SendAd("shown", "banner", m_bannerNetwork); });
    m_tokens[1] = m.OnBannerClicked.Subscribe(*this, [this] {
        Send("ce_banner");
        SendAd("tap", "banner", m_bannerNetwork);
    });
    m_tokens[2] = m.OnInterstitialOpened.Subscribe(
        *this, [this] { SendAd("shown", "interstitial", m_interstitialNetwork); });
    m_tokens[3] = m.OnInterstitialClicked.Subscribe(*this, [this] {
        Send("ce_interstitial");
        SendAd("tap", "interstitial", m_interstitialNetwork);
    });
    m_tokens[4] = m.OnRewardedVideoStarted.Subscribe(
        *this, [this] { SendAd("shown", "rewarded", m_rewardedVideoNetwork); });
    m_tokens[5] = m.OnRewardedVideoClicked.Subscribe(
        *this, [this] { SendAd("tap", "rewarded", m_rewardedVideoNetwork); });
    m_tokens[6] = m.OnRewardedVideoRewarded.Subscribe(*this, [this] { Send("i_watch_ended"); });
}

// Undoes OnEnable. The advertising events are skipped if there was no service to subscribe to.
void InstallAttributionReporter::OnDisable() {
    LevelEvents::OnComplete.Unsubscribe(&m_levelToken);
    if (engine::services::IMediationService* m = m_mediation) {
        m->OnBannerLoaded.Unsubscribe(&m_tokens[0]);
        m->OnBannerClicked.Unsubscribe(&m_tokens[1]);
        m->OnInterstitialOpened.Unsubscribe(&m_tokens[2]);
        m->OnInterstitialClicked.Unsubscribe(&m_tokens[3]);
        m->OnRewardedVideoStarted.Unsubscribe(&m_tokens[4]);
        m->OnRewardedVideoClicked.Unsubscribe(&m_tokens[5]);
        m->OnRewardedVideoRewarded.Unsubscribe(&m_tokens[6]);
    }
    m_mediation = nullptr;
}

// Sends an event only when the last level of a basic world is completed for the first time. World
// and level come from the level manager, not from the argument.
void InstallAttributionReporter::OnLevelComplete(Level*, bool previouslyCompleted) {
    // Attribution never gets in the way of play: whatever goes wrong here is dropped.
    try {
        if (previouslyCompleted) return;
        const LevelManager* levels = LevelManager::instance;
        if (!levels || levels->GetMode() != LevelManager::Mode::BASIC) return;
        const WorldProperties* world = levels->world();
        const LevelProperties* level = levels->level();
        if (!world || !level) return;
        // The size is cast before 1 is taken off, so an empty world gives -1 and not a huge
        // unsigned number. With 20 levels only index 19 passes.
        if (level->GetIndex() != static_cast<int>(world->GetLevels().size()) - 1) return;
        // World numbers in the event name start at 1, so the world with index 0 is reported as 1.
        Send(Format(LEVEL_EVENT_FORMAT, world->GetIndex() + 1));
    } catch (const std::exception&) {
    }
}

void InstallAttributionReporter::Send(const std::string& name,
                                      const engine::services::AttributionValues& values) {
    // The service is looked up on each call, so one installed after this component was enabled is
    // used as well.
    if (engine::services::IAttributionService* service = Services::Attribution())
        service->RecordEvent(name, values);
}

// Showing and tapping share one event name, and the values tell them apart, along with the kind of
// advertisement and its network.
void InstallAttributionReporter::SendAd(const char* action, const char* type,
                                        const std::string& source) {
    Send("i_ad", {{"i_action", action}, {"ad_type", type}, {"ad_source", source}});
}

}  // namespace tessel
