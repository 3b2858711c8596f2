#pragma once

namespace tessel {

// Makes the generator workbench's screen, popup and panel known to templates.
void RegisterWorkbenchComponents();

}  // namespace tessel
