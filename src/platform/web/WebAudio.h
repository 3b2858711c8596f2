#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/FrontEnd.h"

namespace platform {

// Sound through Web Audio. The .ogg files are decoded here with stb_vorbis (not every phone
// browser decodes Ogg Vorbis itself), once, on their first play; the page's audio context
// starts on the player's first touch, as browsers require, and plays nothing before that.
class WebAudio final : public engine::IAudioBackend {
public:
    WebAudio();
    int LoadClip(const std::string& file) override;
    float ClipLength(int clip) override;
    int Play(int clip, float volume, float pitch, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) override;
    void Update(float deltaTime) override;

private:
    struct Clip {
        std::string file;
        float length = 0.0f;
        int handle = -1;  // the page's decoded buffer, once played
        bool broken = false;
    };
    std::vector<Clip> m_clips;
    std::map<std::string, int> m_byFile;
};

}  // namespace platform
