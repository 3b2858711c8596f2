#pragma once

#include "engine/FrontEnd.h"

namespace tessel {

// The game's door to the outside services the host installed (engine::services::Install). Each
// answer is borrowed and may be null, in which case the game carries on without that service.
class Services {
public:
    static engine::services::IMediationService* Mediation() {
        return engine::services::Installed().mediation;
    }
    static engine::services::IAnalyticsService* Analytics() {
        return engine::services::Installed().analytics;
    }
    static engine::services::INotificationService* Notifications() {
        return engine::services::Installed().notifications;
    }
    static engine::services::IAttributionService* Attribution() {
        return engine::services::Installed().attribution;
    }
};

}  // namespace tessel
