#pragma once

namespace tessel {

// Registers the puzzle-play component types with the template registry.
void RegisterPlayComponents();

}  // namespace tessel
