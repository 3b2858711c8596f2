/*
 * Checks particle effects and sound sources by building nodes from JSON text, stepping a headless
 * engine with fixed frame times, and comparing counts and states with sums worked out by hand. One
 * fixture wraps settings into a ParticleSystem node; the other makes an AudioSource node and opens
 * the simulated backend, where playing sounds appear as voices. Frame length times number of steps
 * gives the age of an effect or clip. One further test feeds file bytes straight to the wav and
 * ogg length readers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "UiFixture.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "platform/headless/SimulatedAudio.h"

namespace {

using engine::Color;
using engine::Node;
using engine::ParticleSystem;

class ParticleTest : public uitest::UiFixture {
protected:
    // The settings are pasted in after a comma, so they have to hold at least one JSON member and
    // no trailing comma.
    Node* Effect(const std::string& settings) {
        return Build(R"({"name": "Burst", "components": [{"type": "ParticleSystem", )" + settings +
                     "}]}");
    }
};

TEST_F(ParticleTest, BurstLivesItsLifetimeAndTheSystemEnds) {
    Node* node = Effect(R"("bursts": [{"time": 0, "count": 12}], "startLifetime": [0.4, 0.5],
        "startSpeed": [100, 200], "duration": 1, "startColor": "#ff0000ff",
        "startColorMax": "#ffffffff")");
    auto* ps = node->GetComponent<ParticleSystem>();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->GetParticleCount(), 0);
    ps->Play();
    m_headless.StepWith(0.1f);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->GetParticleCount(), 12);
    const auto drawn = m_headless.DrawList().FindByNode("Burst");
    EXPECT_EQ(drawn.size(), 12u);
    // Both ends of the colour range have full red, so a mix of the two keeps r at 1 while green
    // and blue may fall anywhere between.
    for (const auto& p : ps->Particles())
        EXPECT_FLOAT_EQ(p.color.r, 1.0f);  // red to white
    // Now 0.3 s in, below the shortest lifetime of 0.4 s, so the 12 remain. The slowest, at 100
    // per second, would have gone 30, which makes 10 a loose bound.
    m_headless.StepWith(0.1f, 2);
    for (const auto& p : ps->Particles())
        EXPECT_GT(p.position.Length(), 10.0f);
    EXPECT_LT(drawn[0]->color.a, 1.0f);  // fading
    EXPECT_EQ(ps->GetParticleCount(), 12);
    m_headless.StepWith(0.1f, 3);  // 0.6 s: every particle has lived out
    EXPECT_EQ(ps->GetParticleCount(), 0);
    // Playing follows the duration of 1 s and not the particle count, so at 0.6 s the system still
    // plays with nothing left to show.
    EXPECT_TRUE(ps->IsPlaying());
    m_headless.StepWith(0.1f, 5);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, StopLetsParticlesFinishClearRemovesThem) {
    Node* node = Effect(R"("emissionRate": 10, "startLifetime": 10, "looping": true,
                           "playOnAwake": true, "duration": 0.5, "bursts": [{"time": 0, "count": 5}])");
    auto* ps = node->GetComponent<ParticleSystem>();
    EXPECT_TRUE(ps->IsPlaying());  // played on waking
    // Waking has already started the effect, so it is emptied and restarted to make the count
    // below begin at zero from the start of a cycle.
    ps->Clear();
    ps->Stop();
    ps->Play();
    m_headless.StepWith(0.25f, 4);  // two cycles: 2 bursts of 5 and 10 from the rate
    EXPECT_EQ(ps->GetParticleCount(), 20);
    // Stop ends emission only. At 10 per second the next 0.5 s would have added 5 or more, while
    // the lifetime of 10 s keeps the existing 20.
    ps->Stop();
    m_headless.StepWith(0.25f, 2);
    EXPECT_EQ(ps->GetParticleCount(), 20);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    ps->Clear();
    EXPECT_EQ(ps->GetParticleCount(), 0);
    m_headless.Step();
    EXPECT_TRUE(m_headless.DrawList().FindByNode("Burst").empty());
}

TEST_F(ParticleTest, OwnSeedMakesEffectsRepeatableAndLeavesTheGameGeneratorAlone) {
    // The seed goes in before Play, so that the burst draws from it. Gravity pulls along y alone,
    // which leaves x to the random start. The values are copied out before the node goes.
    const auto positions = [&](uint32_t seed) {
        Node* node = Effect(R"("bursts": [{"time": 0, "count": 4}], "gravity": [0, -500])");
        auto* ps = node->GetComponent<ParticleSystem>();
        ps->SetSeed(seed);
        ps->Play();
        m_headless.StepWith(0.1f, 3);
        std::vector<float> xs;
        for (const auto& p : ps->Particles())
            xs.push_back(p.position.x);
        Node::Destroy(node);
        return xs;
    };
    engine::Random::InitState(77);
    const auto before = engine::Random::GetState();
    const auto a = positions(5);
    EXPECT_EQ(positions(5), a);
    EXPECT_NE(positions(6), a);
    EXPECT_EQ(engine::Random::GetState(), before);
}

TEST_F(ParticleTest, ScaledTimeStopsWithTheGameUnscaledDoesNot) {
    Node* scaled = Effect(R"("emissionRate": 20, "startLifetime": 5, "duration": 5)");
    Node* unscaled = Effect(R"("emissionRate": 20, "startLifetime": 5, "duration": 5,
                               "useUnscaledTime": true)");
    scaled->GetComponent<ParticleSystem>()->Play();
    unscaled->GetComponent<ParticleSystem>()->Play();
    // With the scale at 0, scaled time stands still while unscaled time runs 2 x 0.25 = 0.5 s,
    // which at 20 per second gives 10 particles.
    engine::Time::SetTimeScale(0.0f);
    m_headless.StepWith(0.25f, 2);
    EXPECT_EQ(scaled->GetComponent<ParticleSystem>()->GetParticleCount(), 0);
    EXPECT_EQ(unscaled->GetComponent<ParticleSystem>()->GetParticleCount(), 10);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ParticleTest, ExtremeSettingsStayBounded) {
    // A rate far beyond what the system holds fills it, and no more.
    Node* flood = Effect(R"("emissionRate": 1e12, "maxParticles": 50, "duration": 5,
                            "startLifetime": 5)");
    auto* ps = flood->GetComponent<ParticleSystem>();
    ps->Play();
    m_headless.StepWith(0.1f);
    EXPECT_EQ(ps->GetParticleCount(), 50);
    // A cycle cut short under a running system ends it, without a cycle's worth at once.
    Node* node = Effect(R"("emissionRate": 10, "duration": 2, "looping": true,
                           "startLifetime": 10)");
    auto* cut = node->GetComponent<ParticleSystem>();
    cut->Play();
    m_headless.StepWith(0.5f, 3);  // 1.5 s into the cycle: 15 particles
    ASSERT_EQ(cut->GetParticleCount(), 15);
    // The cycle is already at 1.5 s when its duration drops to 1 s. The next 0.1 s is due one
    // particle, 15 + 1 = 16, and the bound leaves one for rounding; a whole cycle's 10 would fail.
    cut->GetSettings().duration = 1.0f;
    m_headless.StepWith(0.1f);
    EXPECT_LE(cut->GetParticleCount(), 17);
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which the length readers refuse, so the ASSERTs below stop the test.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(SimulatedAudio, ReadsLengthsFromHeaders) {
    using platform::SimulatedAudio;
    const std::string wav = ReadFile(std::string(TESSEL_TEST_DATA_DIR) + "/Sound/Beep.wav");
    const std::string ogg = ReadFile(std::string(TESSEL_TEST_DATA_DIR) + "/Sound/Chime.ogg");
    ASSERT_TRUE(SimulatedAudio::WavLength(wav));
    EXPECT_NEAR(*SimulatedAudio::WavLength(wav), 0.5, 1e-6);
    ASSERT_TRUE(SimulatedAudio::OggLength(ogg));
    EXPECT_NEAR(*SimulatedAudio::OggLength(ogg), 1.0, 1e-3);
    // Broken and cut files give nothing, and never read past the end.
    for (const std::string& bad :
         {std::string(), std::string("RIFF"), wav.substr(0, 30), std::string("OggS"),
          ogg.substr(0, 20), std::string(100, '\xff'), wav.substr(0, 12) + "data"}) {
        // Both readers get the same broken input, so a cut wav is also tried as ogg. The 30-byte
        // piece is shorter than the usual 44-byte wav header, and the last case has a chunk name
        // without a size.
        EXPECT_FALSE(SimulatedAudio::WavLength(bad));
        EXPECT_FALSE(SimulatedAudio::OggLength(bad));
    }
    EXPECT_FALSE(SimulatedAudio::WavLength(ogg));
    EXPECT_FALSE(SimulatedAudio::OggLength(wav));
}

class AudioTest : public uitest::UiFixture {
protected:
    AudioTest() : UiFixture(TESSEL_TEST_DATA_DIR) {}
    engine::AudioSource* Source(const std::string& settings) {
        Node* node = Build(R"({"name": "Player", "components": [{"type": "AudioSource", )" +
                           settings + "}]}");
        return node->GetComponent<engine::AudioSource>();
    }
    platform::SimulatedAudio& Backend() { return m_headless.GetAudio(); }
};

TEST_F(AudioTest, ClipsLoadFromWavAndOggAndMissingOnesWarn) {
    const auto wav = engine::AudioClip::Load("Sound/Beep");
    const auto ogg = engine::AudioClip::Load("Sound/Chime.ogg");
    ASSERT_TRUE(wav && ogg);
    EXPECT_NEAR(wav->Length(), 0.5f, 1e-5f);
    EXPECT_NEAR(ogg->Length(), 1.0f, 1e-3f);
    EXPECT_EQ(engine::AudioClip::Load("Sound/Beep"), wav);  // cached
    engine::LogCapture log;
    EXPECT_EQ(engine::AudioClip::Load("Sound/Missing"), nullptr);
    EXPECT_EQ(engine::AudioClip::Load("../outside"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "Sound/Missing"));
}

TEST_F(AudioTest, PlayPauseStopAndTheEndOfTheClip) {
    auto* source = Source(R"("clip": "Sound/Beep", "playOnAwake": false, "volume": 0.8)");
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_NE(Backend().FindVoice(source->GetVoice()), nullptr);
    EXPECT_FLOAT_EQ(Backend().FindVoice(source->GetVoice())->volume, 0.8f);
    m_headless.StepWith(0.1f, 2);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // This pause of 2 s is four times the clip's length. If it counted, the clip would have ended;
    // instead 0.2 s before and 0.2 s after add up to 0.4 s.
    m_headless.StepWith(0.1f, 20);  // paused time does not count
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    m_headless.StepWith(0.1f, 2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->GetTime(), 0.4f, 1e-4f);
    m_headless.StepWith(0.1f, 2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Backend().VoiceCount(), 0u);

    source->Play();
    source->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(Backend().FindVoice(source->GetVoice())->volume, 1.0f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Backend().VoiceCount(), 0u);
}

TEST_F(AudioTest, PitchLoopAndDisablingChangeHowLongItSounds) {
    auto* fast = Source(R"("clip": "Sound/Beep", "playOnAwake": false, "pitch": 2)");
    auto* looping = Source(R"("clip": "Sound/Chime", "loop": true, "spatialBlend": 3)");
    EXPECT_TRUE(looping->IsPlaying());  // played on waking
    EXPECT_FLOAT_EQ(looping->GetSpatialBlend(), 1.0f);
    fast->Play();
    m_headless.StepWith(0.1f, 3);
    EXPECT_FALSE(fast->IsPlaying());  // half a second at double speed
    // That makes 2.5 s in all, two and a half passes of the 1 s clip. The time stays below 1
    // because it starts again with each pass.
    m_headless.StepWith(0.1f, 22);
    EXPECT_TRUE(looping->IsPlaying());
    EXPECT_LT(looping->GetTime(), 1.0f);
    looping->GetNode()->SetActive(false);
    EXPECT_FALSE(looping->IsPlaying());
    EXPECT_EQ(Backend().VoiceCount(), 0u);
}

TEST_F(AudioTest, ManySoundsAtOnce) {
    std::string children;
    for (int i = 0; i < 24; ++i) {
        children +=
            std::string(i ? "," : "") +
            R"({"name": "S", "components": [{"type": "AudioSource", "clip": "Sound/Beep"}]})";
    }
    Node* root = Build(R"({"name": "Crowd", "children": [)" + children + "]}");
    std::vector<engine::AudioSource*> sources =
        root->GetComponentsInChildren<engine::AudioSource>();
    ASSERT_EQ(sources.size(), 24u);
    // One voice for each source, started on waking because playOnAwake is not given. Sources that
    // play the same clip do not share a voice.
    EXPECT_EQ(Backend().VoiceCount(), 24u);
    for (auto* s : sources)
        EXPECT_TRUE(s->IsPlaying());
    m_headless.StepWith(0.1f, 6);
    EXPECT_EQ(Backend().VoiceCount(), 0u);
    // A source without a clip, or with one that does not load, plays nothing.
    engine::LogCapture log;
    auto* broken = Source(R"("clip": "Sound/Nothing")");
    broken->Play();
    EXPECT_FALSE(broken->IsPlaying());
}

}  // namespace
