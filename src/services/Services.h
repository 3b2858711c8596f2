#pragma once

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
    static void SetMediation(IMediationService* service) { s_mediation = service; }
    static IAnalyticsService* Analytics() { return s_analytics; }
    static void SetAnalytics(IAnalyticsService* service) { s_analytics = service; }
    static IAttributionService* Attribution() { return s_attribution; }
    static void SetAttribution(IAttributionService* service) { s_attribution = service; }
    static engine::INotificationService* Notifications() { return s_notifications; }
    static void SetNotifications(engine::INotificationService* service) {
        s_notifications = service;
    }

private:
    static inline IMediationService* s_mediation = nullptr;
    static inline IAnalyticsService* s_analytics = nullptr;
    static inline IAttributionService* s_attribution = nullptr;
    static inline engine::INotificationService* s_notifications = nullptr;
};

}  // namespace tessel
