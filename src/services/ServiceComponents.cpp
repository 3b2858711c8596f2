/*
 * Ties template names to the C++ types of the services. Managers go through ManagerBase::Register,
 * which also reads their initialisation priority; the other types go straight to the template
 * registry, and of those only BannerAdSpacer has a settings reader here.
 */
#include "services/ServiceComponents.h"

#include "engine/JsonFwd.h"
#include "engine/Templates.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsLoggers.h"
#include "services/AnalyticsManager.h"
#include "services/BannerAdSpacer.h"
#include "services/Game.h"
#include "services/InstallAttributionReporter.h"
#include "services/NotificationManager.h"

namespace tessel {

void RegisterServiceComponents() {
    ManagerBase::Register<AnalyticsManager>("AnalyticsManager");
    ManagerBase::Register<AdvertisingManager>("AdvertisingManager");
    engine::Templates::Register<BannerAdSpacer>(
        "BannerAdSpacer", [](BannerAdSpacer& s, const engine::Json& j, engine::TemplateContext&) {
            // The current m_offset is passed as the fallback, so a template that leaves "offset"
            // out keeps the value the component already has.
            s.m_offset = engine::json::Float(j, "offset", s.m_offset);
        });
    ManagerBase::Register<NotificationManager>("NotificationManager");
    engine::Templates::Register<AnalyticsServiceLogger>("AnalyticsServiceLogger");
    engine::Templates::Register<ConsoleAnalyticsLogger>("ConsoleAnalyticsLogger");
    engine::Templates::Register<LocalFileAnalyticsLogger>("LocalFileAnalyticsLogger");
    engine::Templates::Register<Game>("Game");
    engine::Templates::Register<InstallAttributionReporter>("InstallAttributionReporter");
}

}  // namespace tessel
