/*
 * Schedules one local reminder when the game is paused, cancels it on return, and queues the
 * notifications the player opened. OnApplicationPause asks GetNotificationDate for a date built
 * from the configured delay and hours, then hands it to ScheduleNotification. Opened notifications
 * arrive through the event subscribed in OnEnable and wait in m_notifications for the screens. The
 * service is looked up afresh by each method that needs it and may be null, so each checks before
 * use.
 */
#include "services/NotificationManager.h"

#include <exception>

#include "data/Config.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "progress/Profile.h"
#include "services/Services.h"
#include "ui/widgets/MenuText.h"

namespace tessel {

NotificationManager::NotificationManager() = default;

NotificationManager::~NotificationManager() {
    if (instance == this) instance = nullptr;
}

engine::services::INotificationService* NotificationManager::Service() {
    return Services::Notifications();
}

void NotificationManager::Awake() {
    instance = this;
}

void NotificationManager::Init() {
    if (engine::services::INotificationService* service = Service()) {
        service->RemoveAllDeliveredNotifications();
        service->CancelAllPendingNotifications();
    }
    m_initialized = true;
}

void NotificationManager::OnEnable() {
    // Remembered so that OnDisable unsubscribes from the service that issued the token, even if
    // another has been installed since.
    m_subscribed = Service();
    if (!m_subscribed) return;
    m_token = m_subscribed->OnNotificationOpened.Subscribe(
        *this, [this](const engine::services::LocalNotification& notification) {
            m_notifications.push_back(notification);
        });
}

void NotificationManager::OnDisable() {
    if (m_subscribed) m_subscribed->OnNotificationOpened.Unsubscribe(&m_token);
    m_subscribed = nullptr;
}

void NotificationManager::Update() {
    // A service installed after OnEnable is not polled until this manager is enabled again and
    // subscribes to it.
    if (engine::services::INotificationService* service = Service();
        service && service == m_subscribed)
        service->Poll();
}

void NotificationManager::OnApplicationPause(bool paused) {
    engine::services::INotificationService* service = Service();
    if (!service || !service->initialized()) return;
    if (!paused) {
        service->CancelAllPendingNotifications();
        return;
    }
    // Before start-up has read the settings there is no band to schedule into.
    if (Config::instance->Count() == 0) return;
    // Cancelling comes before the player's setting is read, so switching reminders off leaves none
    // pending.
    service->CancelAllPendingNotifications();
    if (Profile::instance->settings().general().notifications())
        ScheduleNotification(GetNotificationDate());
}

engine::DateTime NotificationManager::GetNotificationDate() const {
    Config& config = *Config::instance;
    return GetNotificationDate(engine::Clock::Now(), config.GetValue("notifications.delay", 0),
                               config.GetValue("notifications.minHour", 0),
                               config.GetValue("notifications.maxHour", 0));
}

engine::DateTime NotificationManager::GetNotificationDate(engine::DateTime now, int delayHours,
                                                          int minHour, int maxHour) {
    engine::DateTime t = now.AddSeconds(delayHours * 3600.0).value_or(now);
    // The upper hour is exclusive. With a band of 9 to 21, 06:30 moves to 09:00 the same day,
    // while 21:00 moves to 09:00 the next day. If both hours are 0, no hour fits and the result is
    // the following midnight.
    if (t.Hour() >= minHour && t.Hour() < maxHour) return t;
    if (t.Hour() >= minHour) t = t.AddDays(1).value_or(t);
    return t.Date().AddSeconds(minHour * 3600.0).value_or(t.Date());
}

void NotificationManager::ScheduleNotification(engine::DateTime date) {
    engine::services::INotificationService* service = Service();
    const engine::DateTime now = engine::Clock::Now();
    if (!service || date < now) return;
    try {
        service->CancelAllPendingNotifications();
        const engine::services::LocalNotification notification{
            MenuText::Get("notification-title"), MenuText::Get("notification-body"),
            MenuText::Get("notification-action")};
        // The service takes a delay in seconds, measured from the same `now` as the check above,
        // so it cannot be negative.
        service->ScheduleNotification(notification, date.SecondsSince(now), true);
    } catch (const std::exception& e) {
        // No reminder this time; the game goes on.
        engine::Log::Info(std::string("The reminder could not be scheduled: ") + e.what());
    }
}

}  // namespace tessel
