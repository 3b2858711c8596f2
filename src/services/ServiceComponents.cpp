#include "services/ServiceComponents.h"

#include "engine/Templates.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsLoggers.h"
#include "services/AnalyticsManager.h"
#include "services/Game.h"
#include "services/InstallAttributionReporter.h"
#include "services/NotificationManager.h"

namespace tessel {

void RegisterServiceComponents() {
    ManagerBase::Register<AnalyticsManager>("AnalyticsManager");
    ManagerBase::Register<AdvertisingManager>("AdvertisingManager");
    ManagerBase::Register<NotificationManager>("NotificationManager");
    engine::Templates::Register<AnalyticsServiceLogger>("AnalyticsServiceLogger");
    engine::Templates::Register<ConsoleAnalyticsLogger>("ConsoleAnalyticsLogger");
    engine::Templates::Register<LocalFileAnalyticsLogger>("LocalFileAnalyticsLogger");
    engine::Templates::Register<Game>("Game");
    engine::Templates::Register<InstallAttributionReporter>("InstallAttributionReporter");
}

}  // namespace tessel
