#include "progress/ProgressComponents.h"

#include "progress/LevelManager.h"

namespace tessel {

void RegisterProgressComponents() {
    ManagerBase::Register<LevelManager>("LevelManager");
}

}  // namespace tessel
