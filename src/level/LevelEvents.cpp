/*
 * Defines the static events declared in LevelEvents, shared by the whole program.
 */
#include "level/LevelEvents.h"

namespace tessel {

engine::Event<Level*, bool> LevelEvents::OnStarted;
engine::Event<Level*, bool> LevelEvents::OnVictory;
engine::Event<Level*, bool> LevelEvents::OnComplete;
engine::Event<Level*> LevelEvents::OnHintShown;

}  // namespace tessel
