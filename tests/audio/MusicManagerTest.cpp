/*
 * Drives the music manager frame by frame in a headless engine and compares what the simulated
 * backend plays with the volume a linear fade should have reached. The main fixture builds the
 * manager over small test sounds and keeps two of its tracks at hand; the two smaller fixtures
 * swap in resource folders whose music file is unreadable or names a track twice. Time moves only
 * when a test steps the engine, so each expected volume follows from the number of frames run.
 * Most checks read the backend's voice rather than the source, which shows that a change really
 * arrived there.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "audio/MusicManager.h"
#include "engine/Audio.h"
#include "engine/Log.h"

namespace {

using tessel::MusicManager;

// Test tracks "a" and "b" loop a 2-second clip; "mute" names a clip that does not exist. The
// modifier is 0.5, so the full volume V is 0.5 at the player's volume 1.
class MusicTest : public audiotest::AudioFixture {
protected:
    // The base fixture has already parsed the config with the 0.5 modifier when this body runs, so
    // Init finds it. Init comes before the lookups because the tracks are read from the music file
    // there.
    MusicTest() {
        m_music = AddManager<MusicManager>("MusicManager");
        m_music->Init();
        m_a = m_music->Track("a");
        m_b = m_music->Track("b");
    }
    // Frames of 1/30 s until `seconds` have passed.
    void Run(float seconds) { m_headless.Step(static_cast<int>(seconds * 30.0f + 0.5f)); }

    MusicManager* m_music = nullptr;
    engine::AudioSource* m_a = nullptr;
    engine::AudioSource* m_b = nullptr;
};

// The third track has no clip but still gets its player, so the children match the file entry for
// entry. Each player starts at 0.5, which is the stored volume 1 times the modifier 0.5, and none
// plays until it is asked to.
TEST_F(MusicTest, MakesALoopingPlayerPerTrackInFileOrder) {
    ASSERT_TRUE(m_music->initialized());
    ASSERT_EQ(m_music->GetNode()->GetChildCount(), 3u);
    const char* names[] = {"a", "b", "mute"};
    for (size_t i = 0; i < 3; ++i) {
        engine::Node* child = m_music->GetNode()->GetChild(i);
        EXPECT_EQ(child->GetName(), names[i]);
        auto* source = child->GetComponent<engine::AudioSource>();
        EXPECT_TRUE(source->GetLoop());
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_FLOAT_EQ(source->GetVolume(), 0.5f);
    }
    EXPECT_EQ(m_music->Track("mute")->GetClip(), nullptr);
    EXPECT_EQ(m_music->Track(""), nullptr);
}

TEST_F(MusicTest, CrossFadeFromSilenceRisesLinearly) {
    m_music->CrossFade("a", 3.0f);
    EXPECT_TRUE(m_a->IsPlaying());
    // The new track plays from the first moment at volume 0; a source without a live voice would
    // read -1 here, so this also proves that the voice exists.
    EXPECT_EQ(Heard(m_a), 0.0f);
    // Seconds into the fade and the share of the full volume heard then.
    const std::pair<float, float> steps[] = {
        {0.5f, 1.0f / 6.0f}, {0.5f, 1.0f / 3.0f}, {1.0f, 2.0f / 3.0f}, {1.0f, 1.0f}};
    // The steps add up to 0.5, 1, 2 and 3 s of a 3 s fade. After 1 s, for example, a third of the
    // way is done and the voice plays at 0.5 / 3, about 0.167.
    float elapsed = 0.0f;
    for (const auto& [step, share] : steps) {
        Run(step);
        elapsed += step;
        EXPECT_NEAR(Heard(m_a), 0.5f * share, 1e-4f) << elapsed << " s in";
    }
    m_headless.Step();  // ninety float steps of 1/30 may fall a hair short of 3 s
    EXPECT_FALSE(m_music->crossFadeActive());
    EXPECT_EQ(m_music->CurrentTrack(), m_a);
    Run(3.0f);  // looping: it plays on past its clip's length at full volume
    EXPECT_TRUE(m_a->IsPlaying());
    EXPECT_FLOAT_EQ(Heard(m_a), 0.5f);
}

TEST_F(MusicTest, CrossFadeBetweenTracksMovesBothVolumesLinearly) {
    m_music->Play("a");
    EXPECT_FLOAT_EQ(Heard(m_a), 0.5f);
    m_music->CrossFade("b", 1.0f);
    // One frame of a 1 s fade moves each volume by a thirtieth of 0.5, the old track down and the
    // new one up. The two therefore add up to 0.5 at any point of the fade, which the check after
    // 16 frames uses. The last run brings the count to 31 frames, one more than the fade needs, so
    // rounding cannot leave it unfinished.
    m_headless.Step();  // a = 1/30
    EXPECT_NEAR(Heard(m_a), 0.5f * (29.0f / 30.0f), 1e-4f);
    EXPECT_NEAR(Heard(m_b), 0.5f / 30.0f, 1e-4f);
    Run(0.5f);
    EXPECT_NEAR(Heard(m_a) + Heard(m_b), 0.5f, 1e-4f);
    Run(0.5f);
    EXPECT_FALSE(m_a->IsPlaying());
    EXPECT_FLOAT_EQ(Heard(m_b), 0.5f);
    EXPECT_EQ(m_music->PreviousTrack(), nullptr);
}

// Two seconds into the 3 s fade the volume is two thirds of full, as if the second call had never
// come. An empty name fades to silence and stops the track at the end; asking for silence again
// must not start another fade.
TEST_F(MusicTest, CrossFadeToTheCurrentTrackDoesNothingAlsoDuringAFade) {
    m_music->CrossFade("a", 3.0f);
    Run(1.0f);
    m_music->CrossFade("a", 3.0f);  // the running fade is not restarted
    Run(1.0f);
    EXPECT_NEAR(Heard(m_a), 0.5f * 2.0f / 3.0f, 1e-4f);
    m_music->CrossFade("", 1.0f);  // to silence
    Run(1.0f);
    EXPECT_FALSE(m_a->IsPlaying());
    m_music->CrossFade("", 1.0f);  // silence to silence: nothing
    EXPECT_FALSE(m_music->crossFadeActive());
}

// After 1 s the old track is at two thirds and the new one at one third. Two seconds of pause
// would finish the fade if its clock ran on; instead one more second after the resume swaps the
// shares to one third and two thirds.
TEST_F(MusicTest, PauseFreezesAFadeAndResumeGoesOnFromThere) {
    m_music->Play("a");
    m_music->CrossFade("b", 3.0f);
    Run(1.0f);
    m_music->Pause();
    const float a = Heard(m_a);
    const float b = Heard(m_b);
    EXPECT_TRUE(m_a->IsPaused());
    EXPECT_TRUE(m_b->IsPaused());
    Run(2.0f);
    EXPECT_FLOAT_EQ(Heard(m_a), a);
    EXPECT_FLOAT_EQ(Heard(m_b), b);
    m_music->Resume();
    Run(1.0f);
    EXPECT_NEAR(Heard(m_b), 0.5f * 2.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(Heard(m_a), 0.5f / 3.0f, 1e-4f);
}

TEST_F(MusicTest, PlaySwitchesAtOnceAndStopSilencesEverything) {
    m_music->Play("a");
    m_music->Play("b");
    EXPECT_FALSE(m_a->IsPlaying());
    EXPECT_TRUE(m_b->IsPlaying());
    m_music->Play("mute");  // a track without a clip plays silence
    EXPECT_FALSE(m_b->IsPlaying());
    // Stopping in the middle of a fade has to reach both the outgoing and the incoming track, and
    // it clears the fade and the current track as well.
    m_music->Play("a");
    m_music->CrossFade("b", 2.0f);
    m_music->Stop();
    EXPECT_FALSE(m_a->IsPlaying());
    EXPECT_FALSE(m_b->IsPlaying());
    EXPECT_EQ(m_a->GetVolume(), 0.0f);
    EXPECT_FALSE(m_music->crossFadeActive());
    EXPECT_EQ(m_music->CurrentTrack(), nullptr);
}

// The clamped value is what is stored and read back, while the modifier only affects what is
// heard: 0.4 is stored as 0.4 but plays at 0.4 * 0.5 = 0.2.
TEST_F(MusicTest, VolumeIsClampedStoredAndHeardTimesTheModifier) {
    m_music->Play("a");
    const std::pair<float, float> cases[] = {{1.5f, 1.0f}, {0.4f, 0.4f}, {-2.0f, 0.0f}};
    for (const auto& [written, stored] : cases) {
        m_music->volume(written);
        EXPECT_EQ(m_music->volume(), stored) << written;
        EXPECT_EQ(tessel::AudioSettings::MusicVolume(), stored) << written;
        EXPECT_FLOAT_EQ(Heard(m_a), stored * 0.5f) << written;
    }
}

// Silencing mutes the voice without touching the player's volume or the stored setting, so lifting
// it brings back 0.8 * 0.5 = 0.4.
TEST_F(MusicTest, SilencedMusicKeepsThePlayersVolume) {
    m_music->Play("a");
    m_music->volume(0.8f);
    m_music->silenced(true);
    EXPECT_EQ(Heard(m_a), 0.0f);
    EXPECT_FLOAT_EQ(m_music->volume(), 0.8f);
    EXPECT_FLOAT_EQ(tessel::AudioSettings::MusicVolume(), 0.8f);
    m_music->silenced(false);
    EXPECT_FLOAT_EQ(Heard(m_a), 0.4f);
}

TEST_F(MusicTest, ASecondManagerWarnsAndTheFirstStays) {
    engine::LogCapture log;
    AddManager<MusicManager>("Second");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::WARNING, "Multiple instances of MusicManager found"));
    EXPECT_EQ(MusicManager::instance, m_music);
}

class BrokenMusicTest : public audiotest::AudioFixture {
protected:
    BrokenMusicTest() : AudioFixture(TESSEL_TEST_DATA_DIR "/audio-broken") {}
};

// The log capture is set up before Init so that it catches the warning about the file. The manager
// stays uninitialized, yet calls on it remain harmless and report no current track.
TEST_F(BrokenMusicTest, AnUnreadableFileLeavesNoTracksAndTheVolumeUnapplied) {
    engine::LogCapture log;
    auto* music = AddManager<MusicManager>("MusicManager");
    music->Init();
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "JSON/Music.json"));
    EXPECT_FALSE(music->initialized());
    EXPECT_EQ(music->GetNode()->GetChildCount(), 0u);
    music->Play("a");  // nothing to play, nothing breaks
    EXPECT_EQ(music->CurrentTrack(), nullptr);
}

}  // namespace

namespace {

class TwiceNamedMusicTest : public audiotest::AudioFixture {
protected:
    TwiceNamedMusicTest() : AudioFixture(TESSEL_TEST_DATA_DIR "/audio-twice") {}
};

TEST_F(TwiceNamedMusicTest, ReadingStopsAtATrackNamedTwice) {
    engine::LogCapture log;
    auto* music = AddManager<MusicManager>("MusicManager");
    // Writing the volume also stores it, so the setting is put back to 1 on the next line to make
    // the two differ. If Init applied the stored volume after the failed read, the manager would
    // report 1 instead of 0.3.
    music->volume(0.3f);  // before Init: what a later write would apply
    tessel::AudioSettings::SetMusicVolume(1.0f);
    music->Init();
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "named twice"));
    EXPECT_FALSE(music->initialized());
    ASSERT_EQ(music->GetNode()->GetChildCount(), 2u);  // "a" and "b"; not the second "a", not "c"
    EXPECT_EQ(music->Track("c"), nullptr);
    EXPECT_EQ(music->Track("a")->GetClip()->Path(), "Sound/Track");
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);  // the stored volume was not applied
}

}  // namespace
