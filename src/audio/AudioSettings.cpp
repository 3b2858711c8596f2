#include "audio/AudioSettings.h"

namespace tessel {

namespace {
float s_music = 1.0f;
float s_effects = 1.0f;
}  // namespace

float AudioSettings::MusicVolume() {
    return s_music;
}
void AudioSettings::SetMusicVolume(float volume) {
    s_music = volume;
}
float AudioSettings::EffectsVolume() {
    return s_effects;
}
void AudioSettings::SetEffectsVolume(float volume) {
    s_effects = volume;
}

}  // namespace tessel
