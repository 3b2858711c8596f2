#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/FrontEnd.h"

namespace tessel {

class Level;

// Tells the install-attribution service about the advertisements the player saw and tapped
// and about each basic world finished for the first time. Listens only while active.
class InstallAttributionReporter : public engine::Component {
public:
    static constexpr const char* LEVEL_EVENT_FORMAT = "ce_level_{0:D2}_reached_u";

    // Lower-case network names, read each time the reporter becomes active.
    const std::string& bannerNetwork() const { return m_bannerNetwork; }
    const std::string& interstitialNetwork() const { return m_interstitialNetwork; }
    const std::string& rewardedVideoNetwork() const { return m_rewardedVideoNetwork; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelComplete(Level* level, bool previouslyCompleted);
    void Send(const std::string& name, const engine::services::AttributionValues& values = {});
    void SendAd(const char* action, const char* type, const std::string& source);

    std::string m_bannerNetwork;
    std::string m_interstitialNetwork;
    std::string m_rewardedVideoNetwork;
    engine::services::IMediationService* m_mediation = nullptr;
    engine::Event<Level*, bool>::Token m_levelToken = 0;
    engine::Event<>::Token m_tokens[7] = {};
};

}  // namespace tessel
