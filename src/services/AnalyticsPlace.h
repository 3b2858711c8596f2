#pragma once

#include <string>
#include <string_view>

#include "services/AnalyticsLoggerBase.h"

namespace tessel {

// Where in the game an event happened, the first parameters of every play and advertising
// event: "mode", "world", "level" (the level's place in its world, from 1) and the level's
// identifier under the key the event gives it ("id" for most, "levelID" for a gift pack).
AnalyticsParameters WhereInTheGame(const std::string& mode, const std::string& world,
                                   int levelIndex, const std::string& levelId,
                                   std::string_view idKey = "id");
// The same for the level manager's current mode, world and level (empty and 0 without them).
AnalyticsParameters WhereInTheGameNow(std::string_view idKey = "id");

}  // namespace tessel
