/*
 * Checks the prize packs: how they are read from JSON, how a weighted draw picks a prize, and what
 * an award does to the player's hints, the saved data and the listeners. The fixture tests use the
 * shared test data. The tests for broken or short packs copy that data to a temporary folder,
 * replace the pack file, and only then create the manager and call Init, so that Init reads the
 * replaced text and its warnings are captured.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace fs = std::filesystem;
using tessel::GachaItem;
using tessel::GachaManager;
using tessel::GachaPack;

namespace {

class GachaManagerTest : public progresstest::ProgressFixture {
protected:
    GachaManager* gacha = AddManager<GachaManager>();
};

TEST_F(GachaManagerTest, InitReadsEveryPackWithItsPrizesInOrder) {
    EXPECT_TRUE(gacha->initialized());
    const GachaPack* progress = gacha->GetPack("progress");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->visual, "Prefabs/Gacha/GiftBox");
    ASSERT_EQ(progress->items.size(), 3u);
    EXPECT_EQ(progress->items[0].id, "one");
    EXPECT_EQ(progress->items[1].hints, 2);
    EXPECT_EQ(progress->items[2].chance, 10.0f);
    EXPECT_EQ(gacha->GetPack(""), nullptr);
    EXPECT_EQ(gacha->GetPack("Progress"), nullptr);
    std::vector<std::string> ids;
    for (const auto& [id, pack] : gacha->packs())
        ids.push_back(id);
    // This isn't alphabetical order, so packs() has to keep the order of the file and can't be a
    // sorted map.
    EXPECT_EQ(ids, (std::vector<std::string>{"progress", "fractions", "weightless"}));
}

TEST_F(GachaManagerTest, WeightsAreWholeNumbersAndNeverNegative) {
    const GachaPack* pack = gacha->GetPack("fractions");
    ASSERT_NE(pack, nullptr);
    // Fractions are cut off and not rounded, so 2.9 becomes 2 and 0.5 becomes 0. A negative weight
    // is raised to 0.
    const float expected[] = {2.0f, 0.0f, 0.0f};  // 2.9, 0.5 and -4
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(pack->items[i].chance, expected[i]) << i;
}

TEST_F(GachaManagerTest, DrawsFollowTheWeights) {
    // The shares follow from the whole-number weights. In "fractions" the weights are 2, 0 and 0;
    // if 0.5 still counted, the second prize would get about 15 percent.
    const struct {
        const char* pack;
        std::vector<double> shares;
    } cases[] = {
        {"progress", {0.6, 0.3, 0.1}},
        {"fractions", {1.0, 0.0, 0.0}},
        {"weightless", {1.0, 0.0, 0.0}},  // every weight 0: the first prize
    };
    constexpr int DRAWS = 10000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        // Seeding anew for each pack makes its draws repeatable and independent of the cases
        // before it.
        engine::Random::InitState(1234);
        const GachaPack* pack = gacha->GetPack(c.pack);
        ASSERT_NE(pack, nullptr);
        // Keyed by address, which works because GetRandomItem returns a pointer into the pack's
        // own items. A prize that was never drawn reads as 0 below.
        std::map<const GachaItem*, int> counts;
        for (int i = 0; i < DRAWS; ++i) {
            const GachaItem* item = pack->GetRandomItem();
            ASSERT_NE(item, nullptr);
            ++counts[item];
        }
        for (size_t i = 0; i < pack->items.size(); ++i) {
            // Three standard deviations of 10000 draws are at most 1.5 points.
            EXPECT_NEAR(counts[&pack->items[i]] / static_cast<double>(DRAWS), c.shares[i], 0.015)
                << pack->items[i].id;
        }
    }
    EXPECT_EQ(GachaPack{}.GetRandomItem(), nullptr) << "a pack without prizes gives none";
}

TEST_F(GachaManagerTest, AnAwardAddsItsHintsSavesAndIsAnnouncedOnce) {
    std::vector<std::string> awarded;
    const auto token = GachaManager::OnItemAwarded.Subscribe([&](const GachaItem& item) {
        // Notes the hint count at the moment of the event. An event raised before the hints were
        // added would give "three:1".
        awarded.push_back(item.id + ":" + std::to_string(player().hints()));
    });
    player().SetHints(1);
    gacha->Award(&gacha->GetPack("progress")->items[2]);
    // Awarding nothing must change no hints and raise no event; the checks below would show
    // either.
    gacha->Award(nullptr);
    // The handler refers to a local list, so it must not stay subscribed to the static event after
    // this test.
    GachaManager::OnItemAwarded.Unsubscribe(token);

    EXPECT_EQ(player().hints(), 4);
    EXPECT_EQ(Saved()["player"]["hints"].AsInt(), 4);
    EXPECT_EQ(awarded, (std::vector<std::string>{"three:4"})) << "raised after the hints are added";
}

TEST(GachaBrokenFile, IsReportedAndLeavesTheManagerUninitialised) {
    // The first text breaks off in the middle, and its warning names the file. The second can be
    // parsed but lacks the "packs" key, and its warning says so.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"packs": {"progress": {"items": [)", "JSON/Gacha.json"},
        {R"({"pack": {}})", "no \"packs\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        profiletest::TempFolder root("gacha-broken");
        fs::copy(progresstest::DATA, root.path(), fs::copy_options::recursive);
        profiletest::WriteText(root.path() / "JSON/Gacha.json", c.text);
        platform::Headless headless({root.str(), root.str() + "/data"});
        engine::LogCapture log;
        auto* gacha = engine::Node::Create("Gacha")->AddComponent<GachaManager>();
        gacha->Init();
        EXPECT_FALSE(gacha->initialized());
        EXPECT_EQ(gacha->GetPack("progress"), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, c.message));
    }
}

// Both shortcomings are only warned about: a pack with two prizes is kept, and the manager counts
// as initialised even without "progress".
TEST(GachaShortPacks, APackWithTooFewPrizesOrNoProgressPackIsReported) {
    profiletest::TempFolder root("gacha-short");
    fs::copy(progresstest::DATA, root.path(), fs::copy_options::recursive);
    profiletest::WriteText(root.path() / "JSON/Gacha.json",
                           R"({"packs": {"daily": {"items": [{"id": "a", "hints": 1, "chance": 1},
                                                             {"id": "b", "hints": 2, "chance": 1}]}}})");
    platform::Headless headless({root.str(), root.str() + "/data"});
    engine::LogCapture log;
    auto* gacha = engine::Node::Create("Gacha")->AddComponent<GachaManager>();
    gacha->Init();
    EXPECT_TRUE(gacha->initialized()) << "the game can go on with what it has";
    EXPECT_NE(gacha->GetPack("daily"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "'daily' has 2 prizes"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "no pack \"progress\""));
}

}  // namespace
