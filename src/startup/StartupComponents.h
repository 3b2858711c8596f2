#pragma once

namespace tessel {

// Registers the start-up types with the template registry: "Loader", "LoadingUI" and
// "InitializationManager".
void RegisterStartupComponents();

}  // namespace tessel
