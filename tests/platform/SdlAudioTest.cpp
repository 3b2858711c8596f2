/*
 * Drives the SDL audio backend with a short WAV that the fixture writes to a temporary folder for
 * each test. A test names a driver in SDL_AUDIODRIVER and then constructs its own SdlAudio, in
 * that order, since the choice is read as the device opens. Clips load into ids, Play turns an id
 * into a voice handle, and the other calls take that handle. The same calls are checked with the
 * dummy device and with no device at all, so callers need not tell the two apart.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/sdl/SdlAudio.h"

namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of `seconds` of a quiet tone.
std::string WriteWav(const fs::path& path, int rate, float seconds) {
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    // Two bytes a sample: half a second at 22050 Hz is 11025 samples and 22050 bytes.
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Integers go out in the host's byte order, which is the little-endian order RIFF wants on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // A sawtooth from -2500 to 2400 every 50 samples. The subtraction wraps in unsigned arithmetic
    // and the cast to int16_t brings the negative value back.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>((i % 50) * 100 - 2500)));
    return path.string();
}

class SdlAudioTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        m_dir = fs::temp_directory_path() / ("tessel-audio-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_wav = WriteWav(m_dir / "pop.wav", 22050, 0.5f);
        // The value is copied because a later setenv may invalidate the pointer from getenv. The
        // flag tells an unset variable from one set to nothing, so TearDown can restore either.
        const char* previous = std::getenv("SDL_AUDIODRIVER");
        m_previous = previous ? previous : "";
        m_hadPrevious = previous != nullptr;
    }
    void TearDown() override {
        if (m_hadPrevious) {
            ::setenv("SDL_AUDIODRIVER", m_previous.c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
        fs::remove_all(m_dir);
    }
    fs::path m_dir;
    std::string m_wav;
    std::string m_previous;
    bool m_hadPrevious = false;
};

TEST_F(SdlAudioTest, PlaysManyVoicesOnTheDummyDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.HasDevice());
    const int clip = audio.LoadClip(m_wav);
    ASSERT_GE(clip, 0);
    // Loading a path again gives back the id it already has.
    EXPECT_EQ(audio.LoadClip(m_wav), clip);
    EXPECT_NEAR(audio.ClipLength(clip), 0.5f, 0.01f);
    EXPECT_EQ(audio.LoadClip((m_dir / "missing.wav").string()), -1);
    EXPECT_EQ(audio.ClipLength(-1), 0.0f);
    EXPECT_EQ(audio.Play(-1, 1, 1, false), -1);
    // One clip is loaded, so 99 is past the end; like -1 it is refused with -1.
    EXPECT_EQ(audio.Play(99, 1, 1, false), -1);

    const int voice = audio.Play(clip, 0.5f, 1.0f, true);
    ASSERT_GE(voice, 0);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.SetVolume(voice, 0.2f);
    audio.Pause(voice);
    audio.Resume(voice);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));

    // Every channel at once; one more finds none free.
    std::vector<int> voices;
    for (int i = 0; i < platform::SdlAudio::CHANNELS; ++i) {
        voices.push_back(audio.Play(clip, 1.0f, i % 2 ? 1.5f : 1.0f, true));
        EXPECT_GE(voices.back(), 0) << i;
    }
    EXPECT_EQ(audio.Play(clip, 1.0f, 1.0f, true), -1);
    for (int v : voices)
        EXPECT_TRUE(audio.IsPlaying(v));
    // A stopped voice's handle never reaches the sound that takes its channel next.
    audio.Stop(voices[3]);
    // With the other channels busy, this sound can only take the channel just freed, so a handle
    // that was a bare channel number would come out equal to the old one.
    const int next = audio.Play(clip, 1.0f, 1.0f, true);
    ASSERT_GE(next, 0);
    EXPECT_NE(next, voices[3]);
    EXPECT_FALSE(audio.IsPlaying(voices[3]));
    EXPECT_TRUE(audio.IsPlaying(next));
}

TEST_F(SdlAudioTest, NoDeviceMeansSilenceNotFailure) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::SdlAudio audio;
    EXPECT_FALSE(audio.HasDevice());
    const int clip = audio.LoadClip(m_wav);
    ASSERT_GE(clip, 0);
    EXPECT_NEAR(audio.ClipLength(clip), 0.5f, 0.01f);
    // Voices are still tracked without a device: the handle is valid, plays, and ends on Stop.
    const int voice = audio.Play(clip, 1.0f, 1.0f, false);
    ASSERT_GE(voice, 0);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_EQ(audio.LoadClip((m_dir / "missing.wav").string()), -1);
}

TEST_F(SdlAudioTest, PitchesAndVolumesThatAreNotNumbersStillPlay) {
    const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    const float INFINITE = std::numeric_limits<float>::infinity();
    const struct {
        float volume, pitch;
    } CASES[] = {{NOT_A_NUMBER, 1.0f}, {1.0f, NOT_A_NUMBER}, {1.0f, INFINITE}, {1.0f, -INFINITE},
                 {INFINITE, 0.0f},     {-1.0f, -1.0f},       {0.25f, 9.0f}};
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        // Constructed anew on each pass, after the variable changed, so that it opens the driver
        // under test.
        platform::SdlAudio audio;
        const int clip = audio.LoadClip(m_wav);
        ASSERT_GE(clip, 0);
        for (const auto& c : CASES) {
            SCOPED_TRACE(testing::Message() << c.volume << " " << c.pitch);
            const int voice = audio.Play(clip, c.volume, c.pitch, false);
            ASSERT_GE(voice, 0);
            EXPECT_TRUE(audio.IsPlaying(voice));
            audio.SetVolume(voice, c.volume);
            audio.Stop(voice);
        }
        if (!audio.HasDevice()) continue;
        // The mixer channel carries the voice's volume.
        const int voice = audio.Play(clip, 0.25f, 1.0f, true);
        ASSERT_GE(voice, 0);
        // A handle modulo CHANNELS is its mixer channel, and a volume of -1 asks without setting.
        // A quarter of 128 is 32.
        EXPECT_EQ(Mix_Volume(voice % platform::SdlAudio::CHANNELS, -1), MIX_MAX_VOLUME / 4);
        // A volume that is not a number ends up as silence, not as full volume.
        audio.SetVolume(voice, NOT_A_NUMBER);
        EXPECT_EQ(Mix_Volume(voice % platform::SdlAudio::CHANNELS, -1), 0);
    }
}

}  // namespace
