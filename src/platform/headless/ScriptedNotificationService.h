#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/FrontEnd.h"

namespace platform {

// The notification service of headless runs and tests: it keeps what the game scheduled and
// cleared, and a test opens the game "from" a reminder with Open.
class ScriptedNotificationService final : public engine::services::INotificationService {
public:
    struct Scheduled {
        engine::services::LocalNotification notification;
        double delaySeconds = 0.0;
        bool repeatDaily = false;
    };

    bool initialized() const override { return m_initialized; }
    bool available() const override { return m_available; }
    void RemoveAllDeliveredNotifications() override { ++m_removeCalls; }
    void CancelAllPendingNotifications() override {
        ++m_cancelCalls;
        m_pending.reset();
    }
    void ScheduleNotification(const engine::services::LocalNotification& notification,
                              double delaySeconds, bool repeatDaily) override {
        m_pending = Scheduled{notification, delaySeconds, repeatDaily};
        m_history.push_back(*m_pending);
    }
    void SetConsent(bool granted) override { m_consent = granted; }
    void Poll() override {
        for (const auto& n : m_toOpen)
            OnNotificationOpened.Raise(n);
        m_toOpen.clear();
    }

    // The player opens the game from a reminder; raised in the next Poll.
    void Open(engine::services::LocalNotification notification = {}) {
        m_toOpen.push_back(std::move(notification));
    }
    void SetInitialized(bool initialized) { m_initialized = initialized; }
    // A device that cannot remind at all (a browser page): not initialized either.
    void SetAvailable(bool available) {
        m_available = available;
        if (!available) m_initialized = false;
    }

    const std::optional<Scheduled>& pending() const { return m_pending; }
    const std::vector<Scheduled>& history() const { return m_history; }
    bool consent() const { return m_consent; }
    int cancelCalls() const { return m_cancelCalls; }
    int removeCalls() const { return m_removeCalls; }

private:
    std::optional<Scheduled> m_pending;
    std::vector<Scheduled> m_history;
    std::vector<engine::services::LocalNotification> m_toOpen;
    bool m_initialized = true;
    bool m_available = true;
    bool m_consent = false;
    int m_cancelCalls = 0;
    int m_removeCalls = 0;
};

}  // namespace platform
