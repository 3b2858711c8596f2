/*
 * Ties the classes of the game screen and its popups to the names under which templates refer to
 * them.
 */
#include "screens/GameComponents.h"

#include "engine/Templates.h"
#include "screens/GachaGiftElement.h"
#include "screens/GachaPopup.h"
#include "screens/GameScreen.h"
#include "screens/LevelCompletePopup.h"
#include "screens/RewardPopups.h"

namespace tessel {

// The strings are lookup names, so renaming one here means changing the templates that use it.
// GachaGiftElement has its own entry because it is a separate component from GachaPopup.
void RegisterGameScreenComponents() {
    engine::Templates::Register<GameScreen>("GameScreen");
    engine::Templates::Register<GachaPopup>("GachaPopup");
    engine::Templates::Register<GachaGiftElement>("GachaGiftElement");
    engine::Templates::Register<LevelCompletePopup>("LevelCompletePopup");
    engine::Templates::Register<DailyBonusLevelCompletePopup>("DailyBonusLevelCompletePopup");
    engine::Templates::Register<DailyBonusPopup>("DailyBonusPopup");
    engine::Templates::Register<DailyBonusPopupElement>("DailyBonusPopupElement");
    engine::Templates::Register<DailyBonusTierLockedPopup>("DailyBonusTierLockedPopup");
    engine::Templates::Register<HintAwardedPopup>("HintAwardedPopup");
    engine::Templates::Register<RateUsPopup>("RateUsPopup");
}

}  // namespace tessel
