#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "engine/FrontEnd.h"

namespace platform {

// The daily reminder on a Linux desktop: while the game runs (in the background too), a due
// reminder is shown through the freedesktop notification service by `notify-send` with an
// action, started without a shell. Choosing the action brings the game back and raises
// OnNotificationOpened. Without notify-send or a notification daemon nothing is shown.
class DesktopNotificationService final : public engine::services::INotificationService {
public:
    explicit DesktopNotificationService(std::string program = "notify-send");
    ~DesktopNotificationService() override;
    DesktopNotificationService(const DesktopNotificationService&) = delete;
    DesktopNotificationService& operator=(const DesktopNotificationService&) = delete;

    // Called on the main thread when the player chose a reminder (the window comes back).
    void SetOnChosen(std::function<void()> onChosen) { m_onChosen = std::move(onChosen); }

    bool initialized() const override { return true; }
    void RemoveAllDeliveredNotifications() override;
    void CancelAllPendingNotifications() override { m_pending.reset(); }
    void ScheduleNotification(const engine::services::LocalNotification& notification,
                              double delaySeconds, bool repeatDaily) override;
    void SetConsent(bool granted) override { m_consent = granted; }
    void Poll() override;

    // When the scheduled reminder is due (universal time), if one is.
    std::optional<engine::DateTime> dueTime() const;

private:
    struct Pending {
        engine::services::LocalNotification notification;
        engine::DateTime due;
        bool repeatDaily = false;
    };
    struct Shown;  // one notify-send process and what it answered, shared with its reader

    void Show(const engine::services::LocalNotification& notification);

    std::string m_program;
    std::optional<Pending> m_pending;
    std::shared_ptr<Shown> m_shown;
    std::function<void()> m_onChosen;
    bool m_consent = false;
    bool m_missingReported = false;
};

}  // namespace platform
