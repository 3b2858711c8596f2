/*
 * Sends one sessionStarted event with the application version, device model and operating system
 * when AnalyticsManager raises OnInitialized. The subscription lasts from OnEnable to OnDisable.
 */
#include "services/Game.h"

#include "engine/Application.h"
#include "services/AnalyticsManager.h"

namespace tessel {

void Game::OnEnable() {
    m_subscription =
        AnalyticsManager::OnInitialized.Subscribe(*this, &Game::OnAnalyticsInitialized);
}

void Game::OnDisable() {
    AnalyticsManager::OnInitialized.Unsubscribe(&m_subscription);
}

void Game::OnAnalyticsInitialized() {
    // The event carries no manager, so the handler looks up the current one and reports nothing
    // without it.
    if (!AnalyticsManager::instance) return;
    AnalyticsManager::instance->ReportEvent("sessionStarted", "appVersion",
                                            engine::Application::Version(), "deviceModel",
                                            engine::Application::DeviceModel(), "operatingSystem",
                                            engine::Application::OperatingSystem());
}

}  // namespace tessel
