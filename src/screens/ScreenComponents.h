#pragma once

namespace tessel {

// Makes the menu screens and popups known to templates.
void RegisterScreenComponents();

}  // namespace tessel
