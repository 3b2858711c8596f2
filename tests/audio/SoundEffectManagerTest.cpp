/*
 * Exercises the sound effect manager in a headless engine: reading its file, choosing a clip,
 * limiting sounds by tag and reusing a pool of players. A play takes a stopped player from the
 * pool, counts against the tags of its effect, and gives that place back when the sound ends or is
 * stopped; many tests check the count and the state together for this reason. The engine is
 * stepped by hand, so the 0.1 s and 1 s test sounds end at known frames. Further fixtures load an
 * unreadable file and one with repeated names.
 */
#include <gtest/gtest.h>

#include <map>

#include "AudioFixture.h"
#include "audio/SoundEffectManager.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

using tessel::SoundEffect;
using tessel::SoundEffectManager;
using State = tessel::SoundEffect::State;

class SoundEffectTest : public audiotest::AudioFixture {
protected:
    SoundEffectTest() {
        m_manager = AddManager<SoundEffectManager>("SoundEffectManager");
        m_manager->Init();
    }
    // The tag must be defined, since the lookup result is used without a null check.
    int Count(const std::string& tag) { return m_manager->FindTag(tag)->m_count; }

    // Members are built before the constructor body runs, so this already captures the warnings
    // that Init logs there.
    engine::LogCapture m_log;
    SoundEffectManager* m_manager = nullptr;
};

// The four players are made up front as children of the manager's node, each with linear rolloff
// and a maximum distance of 30.
TEST_F(SoundEffectTest, ReadsTagsEffectsAndMakesFourPlayers) {
    ASSERT_TRUE(m_manager->initialized());
    EXPECT_EQ(SoundEffectManager::instance, m_manager);
    EXPECT_EQ(m_manager->Effects().size(), 4u);
    for (const SoundEffect* effect : m_manager->Effects()) {
        EXPECT_EQ(effect->GetNode()->GetName(), "SoundEffect");
        EXPECT_EQ(effect->GetNode()->GetParent(), m_manager->GetNode());
        EXPECT_EQ(effect->Source()->GetMaxDistance(), 30.0f);
        EXPECT_EQ(effect->Source()->GetRolloff(), engine::AudioSource::Rolloff::LINEAR);
    }
    // 0, negative and missing limits all mean no limit.
    const std::pair<const char*, int> limits[] = {
        {"pair", 2}, {"open", -1}, {"negative", -1}, {"unset", -1}};
    for (const auto& [tag, limit] : limits) {
        ASSERT_NE(m_manager->FindTag(tag), nullptr) << tag;
        EXPECT_EQ(m_manager->FindTag(tag)->m_limit, limit) << tag;
    }
    // A tag that is not defined is skipped with a warning that names it.
    EXPECT_TRUE(m_log.Contains(engine::LogLevel::WARNING, "noSuchTag"));
    // Only the undefined tag is dropped; the effect itself is kept with its remaining tag.
    EXPECT_EQ(m_manager->FindEffect("strayTag")->tags.size(), 1u);
    EXPECT_EQ(m_manager->FindEffect("three")->m_clips.size(), 3u);
}

TEST_F(SoundEffectTest, TagLimitHoldsUntilAnEarlierSoundHasEnded) {
    SoundEffect* first = m_manager->Play("short");
    SoundEffect* second = m_manager->Play("long");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Count("pair"), 2);
    EXPECT_EQ(Count("open"), 1);
    // Both running sounds carry the tag "pair", whose limit is 2, so a third play is refused and
    // must leave the count at 2.
    EXPECT_EQ(m_manager->Play("short"), nullptr);
    EXPECT_EQ(m_manager->Play("strayTag"), nullptr);  // shares the full tag
    EXPECT_EQ(Count("pair"), 2);
    // "short" lasts 0.1 s: once it has ended its place is free again.
    ASSERT_TRUE(m_headless.StepUntil([&] { return first->state() == State::STOPPED; }, 10));
    // The wait is at most 10 frames, about 0.33 s, so the 1 s sound is still running and holds one
    // of the two places.
    EXPECT_EQ(second->state(), State::PLAYING);
    EXPECT_EQ(Count("pair"), 1);
    EXPECT_NE(m_manager->Play("short"), nullptr);
    EXPECT_EQ(Count("pair"), 2);
    // Stopping everything gives every count back, and never below 0.
    m_manager->Stop();
    // The second stop finds nothing playing; if it gave places back again, the counts would fall
    // below 0 and the limit would let too many sounds through.
    m_manager->Stop();
    EXPECT_EQ(Count("pair"), 0);
    EXPECT_EQ(Count("open"), 0);
}

// A paused sound reports volume 0 but keeps its place under the limit, because resuming it must
// not push the tag over 2. Four steps of 0.5 s are twice the clip's length, so a clock that ran on
// would have ended it. Pause and Resume answer true only when they change the state.
TEST_F(SoundEffectTest, PausedSoundsStillCountAgainstTheirTags) {
    SoundEffect* a = m_manager->Play("long");
    SoundEffect* b = m_manager->Play("long");
    m_manager->Pause();
    EXPECT_EQ(a->state(), State::PAUSED);
    EXPECT_EQ(a->volume(), 0.0f);
    EXPECT_EQ(m_manager->Play("short"), nullptr);
    m_headless.StepWith(0.5f, 4);  // paused sounds do not run out
    EXPECT_EQ(b->state(), State::PAUSED);
    m_manager->Resume();
    EXPECT_EQ(a->state(), State::PLAYING);
    EXPECT_FLOAT_EQ(a->volume(), 0.8f);
    EXPECT_FALSE(a->Resume());
    EXPECT_TRUE(a->Pause());
    EXPECT_FALSE(a->Pause());
}

// Each of these identifiers fails to yield a playable sound. A refused play must not leave a count
// behind, as such leftovers would slowly fill the limit and block good sounds.
TEST_F(SoundEffectTest, EffectsThatCannotPlayAnswerNoneAndLeaveCountsAlone) {
    for (const char* id : {"empty", "missing", "noFiles", "undefined", ""}) {
        EXPECT_EQ(m_manager->Play(id), nullptr) << id;
        EXPECT_EQ(Count("pair"), 0) << id;
    }
    for (const SoundEffect* effect : m_manager->Effects())
        EXPECT_EQ(effect->state(), State::STOPPED);
}

TEST_F(SoundEffectTest, ThreeFilesArePickedAboutEquallyOften) {
    // The fixed seed makes the picks the same on each run. With 3000 picks among three files, 1000
    // each is expected with a standard deviation of about 26, so the margin of 100 is wide for a
    // fair choice yet catches a biased one.
    engine::Random::InitState(7);
    std::map<std::string, int> picks;
    for (int i = 0; i < 3000; ++i) {
        SoundEffect* effect = m_manager->Play("three");
        ASSERT_NE(effect, nullptr);
        ++picks[effect->Source()->GetClip()->Path()];
        // Stopping frees the player at once, so the 3000 plays do not pile up in the pool.
        effect->Stop();
    }
    ASSERT_EQ(picks.size(), 3u);
    for (const auto& [path, count] : picks)
        EXPECT_NEAR(count, 1000, 100) << path;
}

// With the setting at 0.5 and the modifier at 0.8, a plain play comes to 0.4, and one with its own
// volume 0.15 to 0.4 * 0.15 = 0.06. The own volume 3 counts as 1, giving 0.4 again.
TEST_F(SoundEffectTest, LoudnessIsVolumeTimesModifierTimesThePlaysVolume) {
    m_manager->volume(0.5f);  // modifier 0.8
    SoundEffect* plain = m_manager->Play("three");
    SoundEffect* quiet = m_manager->Play("three", {}, nullptr, false, false, 0.15f, 1.0f, nullptr);
    SoundEffect* loud = m_manager->Play("three", {}, nullptr, false, false, 3.0f, 1.0f, nullptr);
    EXPECT_FLOAT_EQ(plain->volume(), 0.4f);
    EXPECT_FLOAT_EQ(Heard(plain->Source()), 0.4f);
    EXPECT_FLOAT_EQ(quiet->volume(), 0.06f);
    EXPECT_FLOAT_EQ(loud->volume(), 0.4f);  // a play's own volume is clamped to 1
    // A new setting reaches every sound that plays; values beyond 0..1 are clamped.
    m_manager->volume(1.5f);
    EXPECT_EQ(m_manager->volume(), 1.0f);
    EXPECT_EQ(tessel::AudioSettings::EffectsVolume(), 1.0f);
    // The setting is now 1, so both sounds play at 1 * 0.8. The quiet one does not keep its own
    // 0.15, which would have given 0.12: a new setting replaces the volume of sounds already
    // running.
    EXPECT_FLOAT_EQ(plain->volume(), 0.8f);
    EXPECT_FLOAT_EQ(quiet->volume(), 0.8f);
}

// The pool starts with four players, so the fifth overlapping play adds one at the end. Six frames
// are 0.2 s, enough for the 0.1 s sounds to end; the pool keeps its size and the next play takes
// the first free player again.
TEST_F(SoundEffectTest, OverlappingPlaysGrowThePoolWhichKeepsItsNewPlayers) {
    std::vector<SoundEffect*> playing;
    for (int i = 0; i < 5; ++i)
        playing.push_back(m_manager->Play("three"));
    EXPECT_EQ(m_manager->Effects().size(), 5u);
    EXPECT_EQ(playing[4], m_manager->Effects()[4]);
    m_headless.Step(6);  // all have ended
    for (const SoundEffect* effect : m_manager->Effects())
        EXPECT_EQ(effect->state(), State::STOPPED);
    EXPECT_EQ(m_manager->Effects().size(), 5u);
    EXPECT_EQ(m_manager->Play("three"), m_manager->Effects()[0]);
}

TEST_F(SoundEffectTest, CallbackComesWhenASoundEndsByItselfNotWhenStopped) {
    int finished = 0;
    auto count = [&](SoundEffect&) { ++finished; };
    SoundEffect* ends = m_manager->Play("three", {}, nullptr, false, false, 1.0f, 1.0f, count);
    SoundEffect* stopped = m_manager->Play("long", {}, nullptr, false, false, 1.0f, 1.0f, count);
    // Stop answers true only for a sound that was running. This sound has the same callback as the
    // other, so a count of 1 at the end shows that stopping did not trigger it.
    EXPECT_TRUE(stopped->Stop());
    EXPECT_FALSE(stopped->Stop());
    m_headless.Step(6);
    EXPECT_EQ(ends->state(), State::STOPPED);
    EXPECT_EQ(finished, 1);
    // A looping sound goes on past its length.
    SoundEffect* loop = m_manager->Play("three", nullptr, true);
    // Twelve frames are 0.4 s, about four times the length of the clip.
    m_headless.Step(12);
    EXPECT_EQ(loop->state(), State::PLAYING);
}

TEST_F(SoundEffectTest, AnAttachedSoundFollowsItsObjectAndIsPlacedInTheScene) {
    engine::Node* piece = engine::Node::Create("Piece");
    piece->SetPosition({100.0f, 200.0f});
    SoundEffect* effect =
        m_manager->Play("long", {5.0f, 6.0f, 0.0f}, piece, false, false, 1.0f, 1.0f, nullptr);
    // The sound begins at the place given in the call, not at the piece's (100, 200); it takes
    // over the piece's position on the next frame. Being placed in the scene sets the spatial
    // blend to 1, while a play without place or object gets 0.
    EXPECT_EQ(effect->GetNode()->GetPosition(), engine::Vector2(5.0f, 6.0f));
    EXPECT_EQ(effect->Source()->GetSpatialBlend(), 1.0f);
    piece->SetPosition({300.0f, 50.0f});
    m_headless.Step();
    EXPECT_EQ(effect->GetNode()->GetPosition(), engine::Vector2(300.0f, 50.0f));
    // Once the object is gone the sound stays where it was and plays on.
    engine::Node::Destroy(piece);
    m_headless.Step(2);
    EXPECT_EQ(effect->state(), State::PLAYING);
    EXPECT_EQ(effect->GetNode()->GetPosition(), engine::Vector2(300.0f, 50.0f));
    SoundEffect* flat = m_manager->Play("three");
    EXPECT_EQ(flat->Source()->GetSpatialBlend(), 0.0f);
}

// The extra manager marks its node as destroyed as soon as it is added. The step then lets the
// engine carry out the removal, which must not clear or replace the first manager's instance
// pointer.
TEST_F(SoundEffectTest, ASecondManagerRemovesItself) {
    SoundEffectManager* second = AddManager<SoundEffectManager>("Second");
    engine::Node* node = second->GetNode();
    EXPECT_TRUE(node->IsDestroyed());
    m_headless.Step();
    EXPECT_EQ(SoundEffectManager::instance, m_manager);
}

class BrokenSoundEffectsTest : public audiotest::AudioFixture {
protected:
    BrokenSoundEffectsTest() : AudioFixture(TESSEL_TEST_DATA_DIR "/audio-broken") {}
};

// With no effects there are no players either, so even a known identifier is refused. The stored
// effects volume keeps its value of 1.
TEST_F(BrokenSoundEffectsTest, AnUnreadableFileLeavesTheManagerSilentAndWithoutPlayers) {
    engine::LogCapture log;
    auto* manager = AddManager<SoundEffectManager>("SoundEffectManager");
    manager->Init();
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "JSON/SoundEffects.json"));
    EXPECT_FALSE(manager->initialized());
    EXPECT_TRUE(manager->Effects().empty());
    EXPECT_EQ(manager->Play("short"), nullptr);
    EXPECT_EQ(tessel::AudioSettings::EffectsVolume(), 1.0f);
}

}  // namespace

namespace {

class TwiceNamedSoundEffectsTest : public audiotest::AudioFixture {
protected:
    TwiceNamedSoundEffectsTest() : AudioFixture(TESSEL_TEST_DATA_DIR "/audio-twice") {}
};

// Unlike the music file, where a repeated track ends the reading, a repeated tag or effect is
// passed over and the manager still initializes. The effect keeps the single clip and tag of its
// first entry, with nothing merged in from the second.
TEST_F(TwiceNamedSoundEffectsTest, OfNamesWrittenTwiceTheFirstCounts) {
    auto* manager = AddManager<SoundEffectManager>("SoundEffectManager");
    manager->Init();
    ASSERT_TRUE(manager->initialized());
    EXPECT_EQ(manager->FindTag("pair")->m_limit, 2);
    const auto pop = manager->FindEffect("pop");
    ASSERT_NE(pop, nullptr);
    ASSERT_EQ(pop->m_clips.size(), 1u);
    EXPECT_EQ(pop->m_clips[0]->Path(), "Sound/Short");
    EXPECT_EQ(pop->tags.size(), 1u);
}

}  // namespace
