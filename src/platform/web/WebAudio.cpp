/*
 * Plays .ogg sounds through the page's audio script. LoadClip only reads a file's length and hands
 * out an index into m_clips; the first Play of that index decodes the file, passes the samples to
 * the page and keeps the buffer number it gets back. Play returns a voice number from the page,
 * which the other calls take, so clip numbers and voice numbers must not be mixed. A failure at
 * either stage comes back as -1, which the voice calls ignore.
 */
#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Resources.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
#include <stb/stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// The page side: decoded clips become AudioBuffers, voices are buffer sources through a gain.
// Tessel.audio lives in the page's start-up script (tessel-pre.js).
EM_JS(int, tessel_audio_buffer, (const short* samples, int frames, int channels, int rate), {
    return Module.tesselAudio ? Module.tesselAudio.buffer(samples, frames, channels, rate) : -1;
});
EM_JS(int, tessel_audio_play, (int buffer, float volume, float pitch, int loop),
      { return Module.tesselAudio ? Module.tesselAudio.play(buffer, volume, pitch, !!loop) : -1; });
// The number in what is a value of the Call enum below, so the page script and that enum have to
// agree.
EM_JS(void, tessel_audio_call, (int voice, int what, float value), {
    if (Module.tesselAudio) Module.tesselAudio.call(voice, what, value);
});
EM_JS(int, tessel_audio_playing, (int voice),
      { return Module.tesselAudio ? Module.tesselAudio.playing(voice) : 0; });

namespace platform {

namespace {
enum Call { VOLUME = 0, PITCH = 1, PAUSE = 2, RESUME = 3, STOP = 4 };

// Returns an empty string when the file cannot be opened, so a missing file ends in the same
// failure path as an unreadable one.
std::string ReadAll(const std::string& file) {
    std::string out;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[65536];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            out.append(buffer, n);
        std::fclose(f);
    }
    return out;
}
}  // namespace

WebAudio::WebAudio() = default;

int WebAudio::LoadClip(const std::string& name) {
    // Clips are remembered under the name asked for, not the file it resolves to, so a repeated
    // request gives the same number without reading again.
    if (auto it = m_byFile.find(name); it != m_byFile.end()) return it->second;
    std::string file = name;
    if (auto resolved = engine::Resources::Resolve(name, {".ogg"})) file = *resolved;
    const std::string bytes = ReadAll(file);
    int error = 0;
    // The decoder reads straight from bytes without copying them, so bytes must stay alive and
    // unchanged until stb_vorbis_close.
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<int>(bytes.size()), &error, nullptr);
    // A failed name is not entered in m_byFile, so asking for it again tries the file again.
    if (!v) {
        engine::Log::Warning("The sound '" + file + "' could not be read");
        return -1;
    }
    Clip clip;
    clip.file = file;
    clip.length = stb_vorbis_stream_length_in_seconds(v);
    stb_vorbis_close(v);
    m_clips.push_back(clip);
    // Clips are only ever appended, so an index stays valid for the life of this object: the third
    // clip loaded is 2.
    const int handle = static_cast<int>(m_clips.size()) - 1;
    m_byFile[name] = handle;
    return handle;
}

float WebAudio::ClipLength(int clip) {
    return clip >= 0 && clip < static_cast<int>(m_clips.size()) ? m_clips[clip].length : 0.0f;
}

int WebAudio::Play(int clip, float volume, float pitch, bool loop) {
    if (clip < 0 || clip >= static_cast<int>(m_clips.size())) return -1;
    Clip& c = m_clips[clip];
    if (c.broken) return -1;
    if (c.handle < 0) {
        // Decoded on its first play, so a page starts without decoding every tune first.
        const std::string bytes = ReadAll(c.file);
        int channels = 0, rate = 0;
        short* samples = nullptr;
        const int frames =
            stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<int>(bytes.size()), &channels, &rate, &samples);
        // A negative count is the decoder's error. The clip is marked broken, so later plays
        // return at once without decoding or warning again.
        if (frames <= 0 || !samples) {
            engine::Log::Warning("The sound '" + c.file + "' could not be decoded");
            c.broken = true;
            return -1;
        }
        c.handle = tessel_audio_buffer(samples, frames, channels, rate);
        // The samples are freed right after the call, so the page must have taken its own copy by
        // then.
        std::free(samples);
        if (c.handle < 0) return -1;
    }
    return tessel_audio_play(c.handle, std::clamp(volume, 0.0f, 1.0f), pitch, loop ? 1 : 0);
}

void WebAudio::SetVolume(int voice, float volume) {
    // A negative voice is dropped, so the -1 of a failed Play can be passed on unchecked.
    if (voice >= 0) tessel_audio_call(voice, VOLUME, std::clamp(volume, 0.0f, 1.0f));
}
void WebAudio::SetPitch(int voice, float pitch) {
    if (voice >= 0) tessel_audio_call(voice, PITCH, pitch);
}
void WebAudio::Pause(int voice) {
    if (voice >= 0) tessel_audio_call(voice, PAUSE, 0);
}
void WebAudio::Resume(int voice) {
    if (voice >= 0) tessel_audio_call(voice, RESUME, 0);
}
void WebAudio::Stop(int voice) {
    if (voice >= 0) tessel_audio_call(voice, STOP, 0);
}
bool WebAudio::IsPlaying(int voice) {
    return voice >= 0 && tessel_audio_playing(voice) != 0;
}
void WebAudio::Update(float) {}

}  // namespace platform
