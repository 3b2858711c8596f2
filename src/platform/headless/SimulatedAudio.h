#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FrontEnd.h"

namespace platform {

// Sound without a sound card: clip lengths come from the files' headers and voices run on the
// frame clock, so a test sees a sound start, pause and end exactly when it would be heard.
class SimulatedAudio final : public engine::IAudioBackend {
public:
    explicit SimulatedAudio(engine::IFileSystem& files) : m_files(files) {}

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

    // For tests: what is sounding now.
    struct Voice {
        int clip = -1;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        double time = 0.0;  // seconds of the clip played, wrapping when looping
    };
    const Voice* FindVoice(int voice) const;
    size_t VoiceCount() const { return m_voices.size(); }
    const std::string& ClipFile(int clip) const;

    // Seconds of sound in a WAV or Ogg (Vorbis or Opus) file's bytes; nothing when the
    // header cannot be read.
    static std::optional<double> WavLength(std::string_view bytes);
    static std::optional<double> OggLength(std::string_view bytes);

private:
    struct Clip {
        std::string file;
        double length = 0.0;
    };
    engine::IFileSystem& m_files;
    std::vector<Clip> m_clips;
    std::map<int, Voice> m_voices;  // only live voices; ended ones are removed
    int m_nextVoice = 0;
};

}  // namespace platform
