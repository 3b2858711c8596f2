/*
 * Makes InitializationManager available to templates by name, with no settings reader.
 */
#include "startup/StartupComponents.h"

#include "engine/Templates.h"
#include "startup/InitializationManager.h"

namespace tessel {

void RegisterStartupComponents() {
    engine::Templates::Register<InitializationManager>("InitializationManager");
}

}  // namespace tessel
