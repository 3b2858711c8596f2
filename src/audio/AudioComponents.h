#pragma once

namespace tessel {

// Registers the music and sound-effect managers with the template registry.
void RegisterAudioComponents();

}  // namespace tessel
