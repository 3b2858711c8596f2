#pragma once

namespace tessel {

// Registers the progression managers with the template registry ("LevelManager",
// "DailyBonusManager", "GachaManager").
void RegisterProgressComponents();

}  // namespace tessel
