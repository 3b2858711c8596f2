#pragma once

namespace tessel {

// The string manager, the localised labels and the language selector, for templates.
void RegisterLocalisationComponents();

}  // namespace tessel
