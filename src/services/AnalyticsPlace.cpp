/*
 * Builds the parameters that place an event in the game, either from given values or from the
 * level manager's current state.
 */
#include "services/AnalyticsPlace.h"

#include "progress/LevelManager.h"

namespace tessel {

AnalyticsParameters WhereInTheGame(const std::string& mode, const std::string& world,
                                   int levelIndex, const std::string& levelId,
                                   std::string_view idKey) {
    AnalyticsParameters parameters;
    parameters.emplace_back("mode", mode);
    parameters.emplace_back("world", world);
    // Indices count from 0 and reports from 1, so index 4 is reported as 5. The -1 that stands for
    // no level becomes 0.
    parameters.emplace_back("level", static_cast<int32_t>(levelIndex + 1));
    parameters.emplace_back(std::string(idKey), levelId);
    return parameters;
}

// Works without a level manager too, as the world and level are looked up only when it exists.
AnalyticsParameters WhereInTheGameNow(std::string_view idKey) {
    const LevelManager* levels = LevelManager::instance;
    const WorldProperties* world = levels ? levels->world() : nullptr;
    const LevelProperties* level = levels ? levels->level() : nullptr;
    return WhereInTheGame(LevelManager::ModeName(LevelManager::CurrentMode()),
                          world ? world->GetId() : std::string(), level ? level->GetIndex() : -1,
                          level ? level->GetId() : std::string(), idKey);
}

}  // namespace tessel
