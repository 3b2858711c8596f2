#pragma once

#include <string>
#include <vector>

namespace engine {

// The template names of every component the engine registers (groups, masks, the interface
// toolkit, particles and audio sources), in the order of its table. RegisterEngineComponents,
// declared with the templates, registers them.
const std::vector<std::string>& ToolkitComponentNames();

}  // namespace engine
