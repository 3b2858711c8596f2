#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace platform {

namespace {

// Pitches the resampler serves; a pitch that is not a number plays as recorded.
float PlayablePitch(float pitch) {
    return std::isfinite(pitch) ? std::clamp(pitch, 0.25f, 4.0f) : 1.0f;
}

int MixerVolume(float volume) {
    if (!std::isfinite(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("No sound: the audio system did not start (") +
                             SDL_GetError() + ")");
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::Warning(std::string("No sound: no audio device could be opened (") +
                             Mix_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_open = true;
    Uint16 format = 0;
    Mix_QuerySpec(&m_frequency, &format, &m_channelsOut);
    m_bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    m_s16 = format == AUDIO_S16SYS;
    Mix_AllocateChannels(CHANNELS);
}

SdlAudio::~SdlAudio() {
    if (m_open) Mix_HaltChannel(-1);
    for (Clip& clip : m_clips) {
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
        for (auto& [p, chunk] : clip.pitched)
            Mix_FreeChunk(chunk);
    }
    if (m_open) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

float SdlAudio::LengthOf(const Mix_Chunk* chunk) const {
    const float bytesPerSecond = static_cast<float>(m_frequency * m_channelsOut * m_bytesPerSample);
    return chunk && bytesPerSecond > 0 ? static_cast<float>(chunk->alen) / bytesPerSecond : 0.0f;
}

int SdlAudio::LoadClip(const std::string& name) {
    if (auto it = m_byFile.find(name); it != m_byFile.end()) return it->second;
    // A resource path ("Sound/Pop") or a file of its own.
    std::string file = name;
    if (auto resolved = engine::Resources::Resolve(name, {".ogg", ".wav"})) file = *resolved;
    Clip clip;
    clip.file = file;
    if (m_open) {
        clip.chunk = Mix_LoadWAV(file.c_str());  // WAV and OGG alike
        if (!clip.chunk) {
            engine::Log::Warning("The sound '" + file + "' could not be read: " + Mix_GetError());
            return -1;
        }
        clip.length = LengthOf(clip.chunk);
    } else {
        // Silent: learn the length from the file where SDL can read it without a device.
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) {
            const float bps = static_cast<float>(spec.freq * spec.channels *
                                                 (SDL_AUDIO_BITSIZE(spec.format) / 8));
            clip.length = bps > 0 ? static_cast<float>(length) / bps : 0.0f;
            SDL_FreeWAV(buffer);
        } else if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            SDL_RWclose(rw);  // exists, but its length is unknown without a decoder
        } else {
            engine::Log::Warning("The sound '" + file + "' could not be read");
            return -1;
        }
    }
    const int handle = static_cast<int>(m_clips.size());
    m_clips.push_back(std::move(clip));
    m_byFile[name] = handle;
    return handle;
}

float SdlAudio::ClipLength(int clip) {
    return clip >= 0 && clip < static_cast<int>(m_clips.size())
               ? m_clips[static_cast<size_t>(clip)].length
               : 0.0f;
}

Mix_Chunk* SdlAudio::ChunkFor(Clip& clip, float pitch) {
    const int key = static_cast<int>(std::lround(PlayablePitch(pitch) * 100.0f));
    if (key == 100 || !m_s16 || !clip.chunk) return clip.chunk;
    if (auto it = clip.pitched.find(key); it != clip.pitched.end()) return it->second;
    // Linear resampling of the decoded frames: faster and higher, like a tape sped up.
    const float step = static_cast<float>(key) / 100.0f;
    const auto* in = reinterpret_cast<const Sint16*>(clip.chunk->abuf);
    const size_t channels = static_cast<size_t>(m_channelsOut);
    const size_t frames = clip.chunk->alen / (channels * 2);
    if (frames < 2) return clip.chunk;
    const size_t outFrames =
        std::max<size_t>(1, static_cast<size_t>(static_cast<float>(frames - 1) / step));
    const size_t bytes = outFrames * channels * 2;
    auto* out = static_cast<Sint16*>(SDL_malloc(bytes));
    if (!out) return clip.chunk;
    for (size_t f = 0; f < outFrames; ++f) {
        const float pos = static_cast<float>(f) * step;
        const size_t i = std::min(frames - 2, static_cast<size_t>(pos));
        const float t = pos - static_cast<float>(i);
        for (size_t c = 0; c < channels; ++c) {
            const float a = in[i * channels + c], b = in[(i + 1) * channels + c];
            out[f * channels + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
        }
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(bytes));
    if (!chunk) {
        SDL_free(out);
        return clip.chunk;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    clip.pitched[key] = chunk;
    return chunk;
}

int SdlAudio::Play(int clip, float volume, float pitch, bool loop) {
    if (clip < 0 || clip >= static_cast<int>(m_clips.size())) return -1;
    Clip& c = m_clips[static_cast<size_t>(clip)];
    int channel = -1;
    if (m_open) {
        // The channel takes its volume before it starts, or the first samples mixed would play
        // at the volume of the channel's previous sound.
        for (int i = 0; i < CHANNELS && channel < 0; ++i) {
            if (!Mix_Playing(i)) channel = i;
        }
        if (channel < 0) return -1;  // every channel busy
        Mix_Volume(channel, MixerVolume(volume));
        if (Mix_PlayChannel(channel, ChunkFor(c, pitch), loop ? -1 : 0) != channel) return -1;
    } else {
        for (int i = 0; i < CHANNELS; ++i) {
            if (m_voices[i].id < 0 ||
                (!m_voices[i].loop && !m_voices[i].paused && m_voices[i].endsAt <= Now())) {
                channel = i;
                break;
            }
        }
        if (channel < 0) return -1;
    }
    // Voice handles carry the channel and a serial number, so a stale handle never reaches the
    // sound that took its channel later.
    const int id = static_cast<int>(m_nextVoice++ & 0xFFFFFFu) * CHANNELS + channel;
    const float p = PlayablePitch(pitch);
    m_voices[channel] = {id, clip, loop, false, Now() + (c.length > 0 ? c.length / p : 0.0)};
    return id;
}

SdlAudio::Voice* SdlAudio::Find(int voice) {
    if (voice < 0) return nullptr;
    Voice& v = m_voices[voice % CHANNELS];
    return v.id == voice ? &v : nullptr;
}

void SdlAudio::SetVolume(int voice, float volume) {
    if (Find(voice) && m_open) {
        Mix_Volume(voice % CHANNELS, MixerVolume(volume));
    }
}

void SdlAudio::SetPitch(int, float) {}  // heard from the voice's next start

void SdlAudio::Pause(int voice) {
    if (Voice* v = Find(voice); v && !v->paused) {
        v->paused = true;
        v->endsAt -= Now();  // kept as the time left while paused
        if (m_open) Mix_Pause(voice % CHANNELS);
    }
}

void SdlAudio::Resume(int voice) {
    if (Voice* v = Find(voice); v && v->paused) {
        v->paused = false;
        v->endsAt += Now();
        if (m_open) Mix_Resume(voice % CHANNELS);
    }
}

void SdlAudio::Stop(int voice) {
    if (Voice* v = Find(voice)) {
        if (m_open) Mix_HaltChannel(voice % CHANNELS);
        *v = Voice();
    }
}

bool SdlAudio::IsPlaying(int voice) {
    const Voice* v = Find(voice);
    if (!v) return false;
    if (m_open) return Mix_Playing(voice % CHANNELS) != 0;
    return v->loop || v->paused || v->endsAt > Now();
}

void SdlAudio::Update(float) {}  // the mixer runs on its own thread; silent voices on the clock

double SdlAudio::Now() {
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

}  // namespace platform
