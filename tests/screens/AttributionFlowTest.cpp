/*
 * Plays levels on the real game screen and checks which events end up in the attribution file. The
 * fixture installs its own advertisement and attribution services before the game is launched, and
 * the test reads the file back as text lines after each stage. Since the file is read from its
 * start every time, a later comparison also covers the earlier plays.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/Json.h"
#include "platform/services/FileAttributionService.h"
#include "platform/services/HouseAdsService.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "services/Services.h"

// Install attribution from the player's side: the game with the desktop's own advertisements
// and its attribution file, played on the game screen.
namespace {

using gamescreentest::GameScreenFlow;
using tessel::Profile;
using tessel::ProfileProgress;
using Mode = tessel::LevelManager::Mode;

// The services are handed over as pointers to members of this object, so they must be installed
// before a launch and outlive the running game.
class AttributionFlow : public GameScreenFlow {
protected:
    AttributionFlow() {
        engine::services::Install(
            {.mediation = &m_ads, .notifications = &m_reminders, .attribution = &m_attribution});
    }
    ~AttributionFlow() override {
        // The game goes before the services it talks to.
        m_headless.reset();
        // Takes the pointers out again before the members they refer to are destroyed, so the next
        // test does not find dangling services.
        engine::services::Install({});
    }

    // Each line of attribution.jsonl as "event key=value ...".
    std::vector<std::string> Recorded() const {
        std::vector<std::string> lines;
        // If the file does not exist, the loop never runs and the result is an empty list.
        std::ifstream file(m_folder + "/" + platform::FileAttributionService::FILE_NAME);
        for (std::string text; std::getline(file, text);) {
            // Parsing without exceptions turns a malformed line into a value that is no object, so
            // the check below reports it and the remaining lines are still read.
            const engine::Json json = engine::Json::parse(text, nullptr, false);
            if (!json.is_object() || !json.contains("event")) {
                ADD_FAILURE() << "not an event line: " << text;
                continue;
            }
            std::string line = json.at("event").get<std::string>();
            if (json.contains("values")) {
                const engine::Json& values = json.at("values");
                // Values are appended in the order the object yields them, and the expected texts
                // below depend on it: i_action, ad_type, ad_source.
                for (auto it = values.begin(); it != values.end(); ++it)
                    line += " " + it.key() + "=" + it.value().get<std::string>();
            }
            lines.push_back(line);
        }
        return lines;
    }
    static std::vector<std::string> LevelEvents(const std::vector<std::string>& lines) {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            // Matches only at the start of the line, so "ce_banner" and "i_ad" lines are dropped.
            if (line.rfind("ce_level_", 0) == 0) found.push_back(line);
        }
        return found;
    }
    void SolveAgainOrFirst(Mode mode, const std::string& world, int index, bool again) {
        PlayLevel(mode, world, index);
        // A level that was finished before is reset with the screen's own button, so that it can
        // be solved a second time.
        if (again) {
            m_headless->Click(Centre(GameNode("ButtonReset")));
            m_headless->Step(5);
        }
        Solve();
        TapThroughLevelComplete();
        m_headless->Step(10);
    }

    platform::HouseAdsService m_ads;
    platform::FileAttributionService m_attribution;
};

// The first finish of the second classic world is reported once, as ce_level_02_reached_u;
// finishing it again or finishing a rotation world sends no level event. A tap on the house
// banner sends "ce_banner" and then the banner's "i_ad".
TEST_F(AttributionFlow, TheSecondWorldsFirstFinishAndABannerTapReachTheAttributionFile) {
    // Levels are counted from 0, so 29 is the last of a world's 30 levels.
    const int last = 29;
    LaunchWith([&] {
        SetWorld(Mode::BASIC, "basic-world-01", last + 1, ProfileProgress::Status::COMPLETED);
        SetWorld(Mode::BASIC, "basic-world-02", last);
        SetWorld(Mode::ROTATION, "rotation-world-01", last);
        // Three stars for each of the 30 + 29 classic levels: 3 * (2 * 29 + 1) = 177.
        Profile::instance->player().SetStars(3 * (2 * last + 1));
        Profile::instance->player().SetLevelsCompleted(2 * last - 1);
        Profile::instance->settings().rating().SetRated(true);
    });
    // If the shipped world had another size, index 29 would not be its last level and the event
    // checks would lose their meaning.
    ASSERT_EQ(WorldSize(Mode::BASIC, "basic-world-02"), last + 1);

    SolveAgainOrFirst(Mode::BASIC, "basic-world-02", last, false);
    EXPECT_EQ(LevelEvents(Recorded()), std::vector<std::string>{"ce_level_02_reached_u"});
    SolveAgainOrFirst(Mode::BASIC, "basic-world-02", last, true);
    SolveAgainOrFirst(Mode::ROTATION, "rotation-world-01", last, false);
    EXPECT_EQ(LevelEvents(Recorded()), std::vector<std::string>{"ce_level_02_reached_u"})
        << "once, and only for the classic worlds";

    ASSERT_NE(m_ads.Banner(), nullptr) << "the game screen shows the banner";
    m_headless->Click(Centre(m_ads.Banner()));
    m_headless->Step(2);
    const std::vector<std::string> lines = Recorded();
    // Three lines keep the first one apart from the last two, and make end() - 2 valid.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "i_ad i_action=shown ad_type=banner ad_source=house_ads");
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"ce_banner",
                                        "i_ad i_action=tap ad_type=banner ad_source=house_ads"}));
}

}  // namespace
