#pragma once

#include <deque>

#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/FrontEnd.h"
#include "engine/Instance.h"
#include "startup/ManagerBase.h"

namespace tessel {

// The daily reminder. Leaving the game schedules one reminder some hours later, inside the
// configured band of hours and repeating every day; coming back cancels it. A reminder the
// player opened the game from waits in `notifications` until a screen rewards it with a hint.
class NotificationManager : public ManagerBase {
public:
    // The latest manager created; cleared when it is freed.
    static inline engine::Instance<NotificationManager> instance{"NotificationManager"};

    NotificationManager();
    ~NotificationManager() override;

    // Clears the tray and the schedule left by an earlier run.
    void Init() override;

    // Reminders the player opened the game from, oldest first; the screens empty it.
    std::deque<engine::services::LocalNotification>& notifications() { return m_notifications; }

    // Schedules the reminder for `date` (local time); nothing for a date already past.
    void ScheduleNotification(engine::DateTime date);
    // The local time of the next reminder from now.
    engine::DateTime GetNotificationDate() const;
    // The same from a given local time, with the configured delay and band.
    static engine::DateTime GetNotificationDate(engine::DateTime now, int delayHours, int minHour,
                                                int maxHour);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    static engine::services::INotificationService* Service();

    std::deque<engine::services::LocalNotification> m_notifications;
    engine::services::INotificationService* m_subscribed = nullptr;
    engine::Event<const engine::services::LocalNotification&>::Token m_token = 0;
};

}  // namespace tessel
