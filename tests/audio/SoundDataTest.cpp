#include <gtest/gtest.h>

#include <filesystem>

#include "AudioFixture.h"
#include "audio/MusicManager.h"
#include "audio/SoundEffectManager.h"
#include "engine/Audio.h"
#include "engine/Log.h"

namespace {

class ShippedSoundsTest : public audiotest::AudioFixture {
protected:
    ShippedSoundsTest() : AudioFixture(TESSEL_RESOURCES_DIR) {}
};

// Every identifier the game plays has a real, short sound; the shipped file reads cleanly.
TEST_F(ShippedSoundsTest, EveryEffectTheGamePlaysHasAShortSound) {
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

TEST(ShippedSounds, StaySmall) {
    namespace fs = std::filesystem;
    uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TESSEL_RESOURCES_DIR "/Sound")) {
        if (entry.is_regular_file()) total += entry.file_size();
    }
    EXPECT_LT(total, 1024u * 1024u);
}

}  // namespace
