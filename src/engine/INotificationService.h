#pragma once

#include <string>

#include "engine/Event.h"

namespace engine {

// One reminder as the device shows it.
struct LocalNotification {
    std::string title;
    std::string body;
    std::string action;  // caption of the button that opens the game
};

// The device's local-notification service as the game sees it: one reminder scheduled some time
// ahead, repeating every day, and an event when the player opens the game from one. The front
// end owns the service; the game borrows it.
class INotificationService {
public:
    virtual ~INotificationService() = default;

    // Raised on the main thread, from Poll, with the reminder the player chose.
    Event<const LocalNotification&> OnNotificationOpened;

    virtual bool initialized() const = 0;
    // Whether this device can remind the player at all; a browser page cannot once it is
    // closed, so there the game offers no reminder switch.
    virtual bool available() const { return true; }
    virtual void RemoveAllDeliveredNotifications() = 0;
    virtual void CancelAllPendingNotifications() = 0;
    // Shows `notification` after `delaySeconds`, then every day while it stays scheduled. May
    // throw when the service cannot take it.
    virtual void ScheduleNotification(const LocalNotification& notification, double delaySeconds,
                                      bool repeatDaily) = 0;
    virtual void SetConsent(bool granted) = 0;
    // Called every frame on the main thread: shows what is due and raises what was chosen.
    virtual void Poll() = 0;
};

}  // namespace engine
