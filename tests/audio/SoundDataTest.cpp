/*
 * Checks the sounds that ship with the game rather than test sounds. The fixture tests load them
 * through the game's own managers and look at presence, length and looping. The plain tests walk
 * the sound folder itself, adding up file sizes and decoding each Ogg file with SDL_mixer to
 * measure its true length and loudness. The decoded length is compared with the one the simulated
 * backend reads from the header, since the headless tests depend on that figure.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AudioFixture.h"
#include "audio/MusicManager.h"
#include "audio/SoundEffectManager.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "platform/headless/SimulatedAudio.h"
#include "platform/sdl/SdlAudio.h"

namespace {

// Points the common audio fixture at the game's real resources; its small test config still
// supplies the volume modifiers.
class ShippedSoundsTest : public audiotest::AudioFixture {
protected:
    ShippedSoundsTest() : AudioFixture(TESSEL_RESOURCES_DIR) {}
};

// Every identifier the game plays has a real, short sound; the shipped file reads cleanly.
TEST_F(ShippedSoundsTest, EveryEffectTheGamePlaysHasAShortSound) {
    // Capturing starts before the manager is made, so a warning from reading the effects file is
    // counted too.
    engine::LogCapture log;
    auto* manager = AddManager<tessel::SoundEffectManager>("SoundEffectManager");
    manager->Init();
    ASSERT_TRUE(manager->initialized());
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING), 0u);
    const char* ids[] = {"buttonClick",
                         "button-click",
                         "dailyBonusUnlocked",
                         "gachaAwarded",
                         "gachaSelectedGiftOpened",
                         "gachaUnselectedGiftOpened",
                         "hintAwarded",
                         "hintUsed",
                         "levelComplete",
                         "levelCompleteConfetti",
                         "levelCompleteProgressBarFull",
                         "levelCompleteStar",
                         "pieceFlying",
                         "piecePlaced",
                         "pieceRemoved",
                         "pieceRotated",
                         "tilePop"};
    for (const char* id : ids) {
        const auto effect = manager->FindEffect(id);
        ASSERT_NE(effect, nullptr) << id;
        ASSERT_FALSE(effect->m_clips.empty()) << id;
        for (const auto& clip : effect->m_clips) {
            ASSERT_NE(clip, nullptr) << id;
            EXPECT_GT(clip->Length(), 0.05f) << id;
            EXPECT_LT(clip->Length(), 2.0f) << id;
        }
        tessel::SoundEffect* played = manager->Play(id);
        ASSERT_NE(played, nullptr) << id;
        // Stopping each sound at once gives its place back, so a tag's limit filled by earlier
        // identifiers cannot make a later one fail.
        played->Stop();
    }
}

TEST_F(ShippedSoundsTest, TheMusicLoopLoadsAndLoops) {
    auto* music = AddManager<tessel::MusicManager>("MusicManager");
    music->Init();
    engine::AudioSource* loop = music->Track("loop");
    ASSERT_NE(loop, nullptr);
    ASSERT_NE(loop->GetClip(), nullptr);
    EXPECT_GT(loop->GetClip()->Length(), 10.0f);
    EXPECT_TRUE(loop->GetLoop());
}

// The limit is 1 MiB, 1,048,576 bytes, for all regular files below the sound folder together,
// music included.
TEST(ShippedSounds, StaySmall) {
    namespace fs = std::filesystem;
    uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TESSEL_RESOURCES_DIR "/Sound")) {
        if (entry.is_regular_file()) total += entry.file_size();
    }
    EXPECT_LT(total, 1024u * 1024u);
}

// Every shipped sound decodes in the real mixer, is as long as its header says, is heard (its
// peak well above silence) and never clips.
TEST(ShippedSounds, DecodeCleanlyAtGentleLevels) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // a driver chosen by the caller stays
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.HasDevice());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    // The loop below reads the decoded buffer as signed 16-bit samples, which is only valid when
    // the mixer was opened in that format.
    ASSERT_EQ(format, AUDIO_S16SYS);
    int files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(TESSEL_RESOURCES_DIR "/Sound")) {
        if (entry.path().extension() != ".ogg") continue;
        ++files;
        const std::string path = entry.path().string();
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const auto headerLength = platform::SimulatedAudio::OggLength(bytes.str());
        ASSERT_TRUE(headerLength) << path;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << path;
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        // SDL_mixer converts a loaded chunk to the device's format, so this counts the samples of
        // all channels together. Dividing by frequency and channels gives seconds: 88,200 samples
        // at 44,100 Hz in stereo last 1 s.
        const size_t count = chunk->alen / sizeof(Sint16);
        int peak = 0;
        // Widening to int before taking the absolute value matters for the sample -32768, whose
        // magnitude 32768 does not fit in 16 bits.
        for (size_t i = 0; i < count; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        const double seconds = static_cast<double>(count) / (frequency * channels);
        // The samples belong to the chunk, so it is freed only after the peak and the count have
        // been taken from it.
        Mix_FreeChunk(chunk);
        EXPECT_NEAR(seconds, *headerLength, 0.05) << path;
        // Full scale is 32768, so the peak has to lie between about 6,554 and 29,491.
        EXPECT_GT(peak, 32768 * 0.2) << path;
        EXPECT_LT(peak, 32768 * 0.9) << path;
    }
    // Without a minimum count, an empty or moved folder would pass, because the loop would have
    // nothing to check.
    EXPECT_GE(files, 20);
}

}  // namespace
