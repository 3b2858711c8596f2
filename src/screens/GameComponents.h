#pragma once

namespace tessel {

// The game screen and its reward popups, for templates.
void RegisterGameScreenComponents();

}  // namespace tessel
