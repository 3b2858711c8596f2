#pragma once

namespace tessel {

// Registers the start-up type with the template registry: "InitializationManager" (the boot
// components "Loader" and "LoadingUI" are registered by the game, above every subsystem).
void RegisterStartupComponents();

}  // namespace tessel
