/*
 * Registers the level, daily-bonus and gacha managers with ManagerBase, each under a name equal to
 * its class name.
 */
#include "progress/ProgressComponents.h"

#include "progress/DailyBonusManager.h"
#include "progress/GachaManager.h"
#include "progress/LevelManager.h"

namespace tessel {

void RegisterProgressComponents() {
    ManagerBase::Register<LevelManager>("LevelManager");
    ManagerBase::Register<DailyBonusManager>("DailyBonusManager");
    ManagerBase::Register<GachaManager>("GachaManager");
}

}  // namespace tessel
