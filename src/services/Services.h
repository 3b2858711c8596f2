#pragma once

#include "engine/Singletons.h"

namespace engine {
class INotificationService;
}

namespace tessel {

class IAnalyticsService;
class IAttributionService;
class IMediationService;

// The outside services the running game talks to. The launcher (or a test) installs them
// before the game starts; all are borrowed and may be null, in which case the game carries on
// without them (no advertisement is ever ready, no event leaves the game).
class Services {
public:
    static IMediationService* Mediation() { return s_mediation; }
    static void SetMediation(IMediationService* service) {
        Track();
        s_mediation = service;
    }
    static IAnalyticsService* Analytics() { return s_analytics; }
    static void SetAnalytics(IAnalyticsService* service) {
        Track();
        s_analytics = service;
    }
    static IAttributionService* Attribution() { return s_attribution; }
    static void SetAttribution(IAttributionService* service) {
        Track();
        s_attribution = service;
    }
    static engine::INotificationService* Notifications() { return s_notifications; }
    static void SetNotifications(engine::INotificationService* service) {
        Track();
        s_notifications = service;
    }

private:
    // The host installs the services around the engine, so they go with the launch, not the
    // run: a test that forgot to take its service away leaves no borrowed pointer behind.
    static void Track() {
        [[maybe_unused]] static const bool once =
            engine::Singletons::Register("Services", engine::Singletons::Lifetime::LAUNCH, [] {
                s_mediation = nullptr;
                s_analytics = nullptr;
                s_attribution = nullptr;
                s_notifications = nullptr;
            });
    }

    static inline IMediationService* s_mediation = nullptr;
    static inline IAnalyticsService* s_analytics = nullptr;
    static inline IAttributionService* s_attribution = nullptr;
    static inline engine::INotificationService* s_notifications = nullptr;
};

}  // namespace tessel
