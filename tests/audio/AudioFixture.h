#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TestFolders.h"
#include "audio/AudioSettings.h"
#include "data/Config.h"
#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "game/Game.h"
#include "platform/headless/Headless.h"
#include "progress/Profile.h"

namespace audiotest {

// A headless engine over small test sounds (tests/data/audio: Short and the three A, B, C last
// 0.1 s, Long 1 s, Track 2 s) with the game's components registered and known modifiers.
class AudioFixture : public ::testing::Test {
protected:
    explicit AudioFixture(const std::string& resources = TESSEL_TEST_DATA_DIR "/audio")
        : m_headless({resources, test_support::FreshDataDir("audio")}) {
        tessel::RegisterGameComponents();
        tessel::Config::instance->Reset();
        tessel::Config::instance->ParseConfig(
            R"({"profile": {"initialWorldID": "basic-world-01"},
                "settings": {"sfxVolumeModifier": 0.8, "musicVolumeModifier": 0.5}})");
        tessel::Profile::instance->Reset();
    }
    ~AudioFixture() override {
        tessel::Profile::instance->Reset();
        tessel::Config::instance->Reset();
    }

    template <class T>
    T* AddManager(const std::string& name) {
        return engine::Node::Create(name)->AddComponent<T>();
    }

    // What the backend plays a source at; -1 when the source has no live voice.
    float Heard(const engine::AudioSource* source) {
        if (!source) return -1.0f;
        const auto* voice = m_headless.GetAudio().FindVoice(source->GetVoice());
        return voice ? voice->volume : -1.0f;
    }

    platform::Headless m_headless;
};

}  // namespace audiotest
