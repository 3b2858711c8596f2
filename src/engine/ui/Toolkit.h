#pragma once

namespace engine {

// Registers every interface-toolkit component with the templates, under its class name.
void RegisterToolkitComponents();

}  // namespace engine
