#pragma once

namespace tessel {

// Registers the fader, the fade-zoom animation and the small widgets for templates, each with
// its per-object settings (the field names without "m_", e.g. "startOn", "soundEffectID").
void RegisterWidgetComponents();

}  // namespace tessel
