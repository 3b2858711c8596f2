#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ProfileTestSupport.h"
#include "data/Config.h"
#include "data/JSONNode.h"
#include "engine/Node.h"
#include "platform/headless/Headless.h"
#include "progress/DailyBonusManager.h"
#include "progress/GachaManager.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"

namespace progresstest {

// The small worlds of tests/data/progress:
//   basic     basic-world-01 (0 stars, 10 levels), -02 (20 stars, 3), -03 (40 stars, 5)
//   premium   premium-world-01 (8 stars, 2), -02 (90 stars, 2)
//   rotation  rotation-world-01 (0 stars, 2), -02 (100 stars, 2)
//   daily     daily-world-01 (3 levels), daily-world-02 (1 level)
// tiers "early" (basic-world-01 level 5), "rotating" (rotation-world-01 level 1) and
// "unreachable"; packs "progress" (60/30/10), "fractions" and "weightless".
inline const std::string DATA = TESSEL_TEST_DATA_DIR "/progress";

// A headless engine over those resources with a fresh plain profile in its own data folder.
class ProgressFixture : public ::testing::Test {
protected:
    using Mode = tessel::LevelManager::Mode;
    using Status = tessel::ProfileProgress::Status;

    explicit ProgressFixture(const std::string& resources = DATA)
        : m_headless({resources, m_folder.str()}) {
        tessel::Config::instance->Load("JSON/Config.json");
        tessel::Profile::SetPlainOnly(true);
        profile().Reset();
    }
    ~ProgressFixture() override {
        profile().Reset();
        tessel::Profile::SetPlainOnly(false);
        tessel::Config::instance->Reset();
    }

    static tessel::Profile& profile() { return *tessel::Profile::instance; }
    static tessel::ProfilePlayer& player() { return profile().player(); }

    template <class T>
    T* AddManager() {
        auto* manager = engine::Node::Create("Manager")->AddComponent<T>();
        manager->Init();
        return manager;
    }

    // The profile as it was last written.
    tessel::JSONNode Saved() const {
        const auto path = m_folder.path() / tessel::Profile::PLAIN_FILE_NAME;
        if (!std::filesystem::exists(path)) return {};
        return tessel::JSONNode::Parse(profiletest::ReadText(path));
    }
    void ForgetSaved() const {
        std::filesystem::remove(m_folder.path() / tessel::Profile::PLAIN_FILE_NAME);
    }

    // The stored record of a world (the profile adds a locked one for an absent world).
    tessel::ProfileProgress::World& Record(Mode mode, const std::string& worldID) {
        return profile().progress()[mode]->worlds.GetOrAdd(worldID);
    }

    profiletest::TempFolder m_folder{"progress"};
    platform::Headless m_headless;
};

}  // namespace progresstest
