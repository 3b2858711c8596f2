#pragma once

namespace tessel {

// The player's two audio volumes as the profile keeps them. The managers read them in Init
// and store what the player sets; whoever changes them saves the profile.
class AudioSettings {
public:
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static float EffectsVolume();
    static void SetEffectsVolume(float volume);
};

}  // namespace tessel
