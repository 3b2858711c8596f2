#include "startup/StartupComponents.h"

#include "engine/Templates.h"
#include "startup/InitializationManager.h"
#include "startup/Loader.h"
#include "startup/LoadingUI.h"

namespace tessel {

void RegisterStartupComponents() {
    engine::Templates::Register<Loader>("Loader");
    engine::Templates::Register<LoadingUI>("LoadingUI");
    engine::Templates::Register<InitializationManager>("InitializationManager");
}

}  // namespace tessel
