// Translations with broken placeholders: every text of every language, spoilt the ways a
// translator might spoil it, goes through the screens and popups that fill them in. The game
// shows them as written, never stops.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "GameScreenFixture.h"
#include "engine/Log.h"
#include "engine/ui/Label.h"
#include "level/WorldProperties.h"
#include "localisation/StringManager.h"
#include "progress/DailyBonusManager.h"

namespace {

using gamescreentest::GameScreenFlow;
using tessel::StringManager;

class BrokenPlaceholders : public GameScreenFlow {};

// Every label text under the current screen and popups, joined.
std::string ShownText(engine::Node* node) {
    // The walk starts at the node given, takes its own label first and then its children in order.
    // The newline after each text keeps a search for one name from matching across two labels.
    std::string text;
    if (auto* label = node->GetComponent<engine::Label>()) text += label->GetText() + "\n";
    for (const auto& child : node->Children())
        text += ShownText(child.get());
    return text;
}

TEST_F(BrokenPlaceholders, EveryTextOfEveryLanguageIsShownAsWrittenAndNothingStops) {
    LaunchWith([] {});
    StringManager* strings = StringManager::instance;
    ASSERT_TRUE(strings);
    const auto* daily = tessel::DailyBonusManager::instance.get();
    ASSERT_TRUE(daily && !daily->tiers().empty());
    // An index, a lone opening and a lone closing brace, an empty pair, a name and a negative
    // index.
    const char* patterns[] = {"{1}", "{", "}", "{}", "{a}", "{-1}"};
    for (const std::string& language : strings->languageIDs()) {
        for (const char* pattern : patterns) {
            SCOPED_TRACE(language + " " + pattern);
            // Loaded afresh for each pattern, so a text carries one broken placeholder and not
            // those of earlier rounds too.
            ASSERT_TRUE(strings->LoadLanguage(language));
            // A copy, because the loop below writes to the manager while it walks the table, and
            // because the unspoilt text is needed again for the level name.
            const std::unordered_map<std::string, std::string> table = strings->strings();
            for (const auto& [id, text] : table)
                strings->SetString(id, text + " " + pattern);
            // Capturing starts after the texts are spoilt and anew each round, so every pattern in
            // every language has to raise its own warning.
            engine::LogCapture log;

            PlayLevel(tessel::LevelManager::Mode::BASIC, "basic-world-01", 1);
            m_headless->Step(2);
            // With the pattern "{", a format T is expected on screen as "T {", its own
            // placeholders left unfilled.
            const std::string levelName = table.at("level-name-format") + " " + pattern;
            EXPECT_NE(ShownText(tessel::ScreenManager::instance->GetCurrentScreen()->GetNode())
                          .find(levelName),
                      std::string::npos)
                << "the level name as written";
            auto* popups = tessel::PopupManager::instance.get();
            // The popup gets a pointer to a tier the manager holds, which is why the test first
            // asserts that there is one.
            popups->Show("dailyBonusTierLocked", {}, "tier", &daily->tiers().front());
            m_headless->Step(2);
            popups->Back();
            tessel::WorldProperties world;
            world.SetStarThreshold(40);
            popups->Show("worldLocked", {}, "world", world);
            m_headless->Step(2);
            popups->Back();
            popups->Show("settings");
            m_headless->Step(2);
            popups->Back();
            // Time for the last popup to go before the next round reloads the texts and plays
            // again.
            m_headless->Step(10);
            EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "level-name-format"));
        }
    }
}

}  // namespace
