#include "screens/GameComponents.h"

#include "engine/Templates.h"
#include "screens/GachaGiftElement.h"
#include "screens/GachaPopup.h"
#include "screens/GameScreen.h"

namespace tessel {

void RegisterGameScreenComponents() {
    engine::Templates::Register<GameScreen>("GameScreen");
    engine::Templates::Register<GachaPopup>("GachaPopup");
    engine::Templates::Register<GachaGiftElement>("GachaGiftElement");
}

}  // namespace tessel
