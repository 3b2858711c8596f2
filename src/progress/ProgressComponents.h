#pragma once

namespace tessel {

// Registers the progression managers with the template registry ("LevelManager").
void RegisterProgressComponents();

}  // namespace tessel
