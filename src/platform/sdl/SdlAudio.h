#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/FrontEnd.h"

struct Mix_Chunk;

namespace platform {

// Sound over SDL_mixer: every clip decoded once into a chunk, every voice a mixer channel.
// Without an audio device the game goes on silently: clips still load and voices still run for
// their length on the wall clock, so the game's logic sees the same flags as with sound. A
// paused voice counts as playing until it is stopped.
//
// Pitch resamples a copy of the clip when the voice starts (changing it on a playing voice takes
// effect the next time it plays).
class SdlAudio final : public engine::IAudioBackend {
public:
    // Opens the mixer; a missing device is logged, not fatal.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool HasDevice() const { return m_open; }

    int LoadClip(const std::string& name) override;
    float ClipLength(int clip) override;
    int Play(int clip, float volume, float pitch, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) override;
    void Update(float deltaTime) override;

    static constexpr int CHANNELS = 32;

private:
    struct Clip {
        std::string file;
        Mix_Chunk* chunk = nullptr;
        float length = 0.0f;
        std::map<int, Mix_Chunk*> pitched;  // by pitch in hundredths
    };
    struct Voice {
        int id = -1;
        int clip = -1;
        bool loop = false;
        bool paused = false;
        double endsAt = 0.0;  // silent mode: seconds on the wall clock (time left while paused)
    };

    Voice* Find(int voice);
    Mix_Chunk* ChunkFor(Clip& clip, float pitch);
    float LengthOf(const Mix_Chunk* chunk) const;
    static double Now();

    bool m_open = false;
    int m_frequency = 44100;
    int m_channelsOut = 2;
    int m_bytesPerSample = 2;
    bool m_s16 = true;
    std::vector<Clip> m_clips;
    std::map<std::string, int> m_byFile;
    Voice m_voices[CHANNELS];
    unsigned m_nextVoice = 0;  // serial of the next voice; wraps
};

}  // namespace platform
