#include "screens/GameComponents.h"

#include "engine/Templates.h"
#include "screens/GameScreen.h"

namespace tessel {

void RegisterGameScreenComponents() {
    engine::Templates::Register<GameScreen>("GameScreen");
}

}  // namespace tessel
