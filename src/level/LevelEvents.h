#pragma once

#include "engine/Event.h"

namespace tessel {

class Level;

// What the level in play tells the rest of the game. Declared here, below play and progress,
// so that progress can listen without knowing the play code; the play screen's `Level` raises
// them (and carries them as its own: `Level::OnComplete` is `LevelEvents::OnComplete`).
class LevelEvents {
public:
    // level, previouslyCompleted
    static engine::Event<Level*, bool> OnStarted;
    static engine::Event<Level*, bool> OnVictory;
    static engine::Event<Level*, bool> OnComplete;
    static engine::Event<Level*> OnHintShown;
};

}  // namespace tessel
