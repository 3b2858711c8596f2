#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace tessel {

// Registers every game component type with the template registry, so templates can name them.
void RegisterGameComponents();
// Starts the game in the engine that is running: registers the game's components and loads the
// first scene ("Start" for the game itself). The scene loaded, or null (with an error logged).
engine::Scene* Boot(const std::string& firstScene = "Start");

}  // namespace tessel
