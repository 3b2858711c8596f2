/*
 * Passes both volumes straight through to the audio settings of the current profile and keeps no
 * copy, so Profile::instance must be set before any call.
 */
#include "audio/AudioSettings.h"

#include "progress/Profile.h"

namespace tessel {

float AudioSettings::MusicVolume() {
    return Profile::instance->settings().audio().musicVolume();
}
void AudioSettings::SetMusicVolume(float volume) {
    Profile::instance->settings().audio().SetMusicVolume(volume);
}
float AudioSettings::EffectsVolume() {
    return Profile::instance->settings().audio().effectsVolume();
}
void AudioSettings::SetEffectsVolume(float volume) {
    Profile::instance->settings().audio().SetEffectsVolume(volume);
}

}  // namespace tessel
