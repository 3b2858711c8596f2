/*
 * Measures sounds from their file bytes and plays them as timers instead of audio. LoadClip tries
 * the WAV reader, then the Ogg one, and a clip's index in m_clips becomes its number. Play creates
 * a voice that refers to that index, and Update moves the voices on and erases those that have
 * ended. Clips are not removed, so an index held by a voice stays valid.
 */
#include "platform/headless/SimulatedAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace platform {

namespace {
// Reads little-endian whatever the host's byte order: the bytes 44 AC 00 00 give 44100. The caller
// must make sure that four bytes exist at the offset. The unsigned cast stops bytes above 0x7F
// from sign-extending.
uint32_t U32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
        v = (v << 8) | static_cast<unsigned char>(b[at + k]);
    return v;
}
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 (static_cast<unsigned char>(b[at + 1]) << 8));
}
uint64_t U64(std::string_view b, size_t at) {
    return static_cast<uint64_t>(U32(b, at)) | (static_cast<uint64_t>(U32(b, at + 4)) << 32);
}
}  // namespace

// Walks the RIFF chunks, each an 8-byte header and a body, until it reaches "data". With a byte
// rate of 88200, 176400 data bytes last 2 seconds.
std::optional<double> SimulatedAudio::WavLength(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = U32(b, at + 4);
        if (id == "fmt " && at + 8 + 12 <= b.size()) {
            byteRate = U32(b, at + 8 + 8);
        } else if (id == "data") {
            // The format chunk has to come before the data; without a rate there is no length, and
            // the division below would be by zero.
            if (byteRate == 0) return std::nullopt;
            // A streamed file may claim more than it holds; count what is there.
            const uint64_t available = b.size() - (at + 8);
            return static_cast<double>(std::min<uint64_t>(size, available)) / byteRate;
        }
        // Chunk bodies are padded to an even size, so a body of 5 bytes advances by 8 + 5 + 1 =
        // 14.
        at += 8 + static_cast<size_t>(size) + (size & 1u);
    }
    return std::nullopt;
}

std::optional<double> SimulatedAudio::OggLength(std::string_view b) {
    // The first page holds the identification header: the sample rate.
    if (b.size() < 28 || b.substr(0, 4) != "OggS") return std::nullopt;
    // Byte 26 counts the entries of the segment table that follows the 27-byte page header, so
    // with one segment the first packet starts at 28.
    const size_t segments = static_cast<unsigned char>(b[26]);
    const size_t packet = 27 + segments;
    double rate = 0.0;
    uint64_t preSkip = 0;
    if (packet + 16 <= b.size() && b.substr(packet, 7) == std::string_view("\x01vorbis", 7)) {
        rate = U32(b, packet + 12);
    } else if (packet + 12 <= b.size() && b.substr(packet, 8) == "OpusHead") {
        rate = 48000.0;  // Opus granules always count 48 kHz samples
        // Opus counts these leading samples in its granules though they are not played: 96312 with
        // a pre-skip of 312 leaves 96000 samples, or 2 seconds.
        preSkip = U16(b, packet + 10);
    }
    if (rate <= 0.0) return std::nullopt;
    // The last page's granule position is the number of samples in the stream.
    for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
        if (b.compare(at, 4, "OggS") == 0 && at + 14 <= b.size()) {
            const uint64_t granule = U64(b, at + 6);
            // A granule of all ones means that no packet ends on this page, so the search goes on
            // to an earlier one.
            if (granule != UINT64_MAX) {
                return static_cast<double>(granule > preSkip ? granule - preSkip : 0) / rate;
            }
        }
        // The index is unsigned, so the loop must leave here before --at wraps around.
        if (at == 0) break;
    }
    return std::nullopt;
}

int SimulatedAudio::LoadClip(const std::string& file) {
    // A file already loaded keeps its number and is not read again. Failures are not remembered,
    // so a later call tries the file anew.
    for (size_t i = 0; i < m_clips.size(); ++i) {
        if (m_clips[i].file == file) return static_cast<int>(i);
    }
    const auto bytes = m_files.ReadFile(file);
    if (!bytes) return -1;
    std::optional<double> length = WavLength(*bytes);
    if (!length) length = OggLength(*bytes);
    if (!length) {
        engine::Log::Warning("'" + file + "' is neither a WAV nor an Ogg sound");
        return -1;
    }
    m_clips.push_back({file, *length});
    return static_cast<int>(m_clips.size() - 1);
}

float SimulatedAudio::ClipLength(int clip) {
    if (clip < 0 || clip >= static_cast<int>(m_clips.size())) return 0.0f;
    return static_cast<float>(m_clips[clip].length);
}

const std::string& SimulatedAudio::ClipFile(int clip) const {
    // Static, so the returned reference stays valid. A reference to a stored name holds only until
    // LoadClip next grows the vector.
    static const std::string NONE;
    if (clip < 0 || clip >= static_cast<int>(m_clips.size())) return NONE;
    return m_clips[clip].file;
}

int SimulatedAudio::Play(int clip, float volume, float pitch, bool loop) {
    if (clip < 0 || clip >= static_cast<int>(m_clips.size())) return -1;
    // Numbers count up instead of being reused, so an old number does not reach a newer voice.
    const int id = m_nextVoice++;
    Voice v;
    v.clip = clip;
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    m_voices[id] = v;
    return id;
}

void SimulatedAudio::SetVolume(int voice, float volume) {
    // A voice that has ended is no longer in the map, so a late call does nothing; the setters
    // below work alike.
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.volume = volume;
}
void SimulatedAudio::SetPitch(int voice, float pitch) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.pitch = pitch;
}
void SimulatedAudio::Pause(int voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.paused = true;
}
void SimulatedAudio::Resume(int voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.paused = false;
}
void SimulatedAudio::Stop(int voice) {
    m_voices.erase(voice);
}

bool SimulatedAudio::IsPlaying(int voice) {
    return m_voices.count(voice) != 0;
}

const SimulatedAudio::Voice* SimulatedAudio::FindVoice(int voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? nullptr : &it->second;
}

void SimulatedAudio::Update(float deltaTime) {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& v = it->second;
        const double length = m_clips[v.clip].length;
        // Pitch scales the speed: 0.5 seconds at pitch 2 plays 1 second of the clip. A negative
        // pitch counts as zero and holds the position.
        if (!v.paused) v.time += static_cast<double>(deltaTime) * std::max(0.0f, v.pitch);
        if (v.time >= length) {
            if (v.loop && length > 0.0) {
                // fmod keeps the overshoot, so 2.25 in a 2-second loop becomes 0.25, even after
                // several laps in one frame. An empty clip cannot loop and ends instead.
                v.time = std::fmod(v.time, length);
            } else {
                // erase returns the following voice, so the increment below must be skipped.
                it = m_voices.erase(it);
                continue;
            }
        }
        ++it;
    }
}

}  // namespace platform
