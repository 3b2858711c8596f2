#pragma once

namespace tessel {

// Registers the analytics and advertising managers, the analytics loggers and Game with the
// template registry.
void RegisterServiceComponents();

}  // namespace tessel
