/*
 * Checks the order of steps that AfterLevel gives once a level is solved, with plain calls and no
 * running game. Walk follows First and then Next until NONE and collects the step names, which the
 * first test compares with a table of situations. The other two tests ask single steps directly,
 * for the popup they open and for where a sequence ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/AfterLevel.h"

namespace {

using tessel::AfterLevel;
using Step = AfterLevel::Step;
using Facts = AfterLevel::Facts;

// Walks the sequence from its first step with the same facts at every step; the steps taken.
std::vector<std::string> Walk(bool daily, const Facts& facts) {
    std::vector<std::string> steps;
    // The cap of 20 turns a sequence that runs in a circle into a failed comparison instead of a
    // test that hangs; the longest list expected below has five steps. NONE ends the walk and is
    // not recorded.
    for (Step step = AfterLevel::First(daily); step != Step::NONE && steps.size() < 20;
         step = AfterLevel::Next(step, facts))
        steps.emplace_back(AfterLevel::Name(step));
    return steps;
}

TEST(AfterLevelTest, TheStepsAfterASolvedLevelFollowWhatIsTrue) {
    // One row: daily picks the first step, facts stay the same for the whole walk, and a fact that
    // a row leaves out keeps its default.
    struct Case {
        const char* name;
        bool daily;
        Facts facts;
        std::vector<std::string> steps;
    };
    // The rows fix which step gives way to which. A gift and a rating that are due count only with
    // newLevel. An advertisement still follows a gift pack, but a rating prompt or an offered tier
    // takes its place: gift, rating and interstitialReady together give levelComplete, giftPack,
    // rating, nextLevel.
    const Case cases[] = {
        {"a level solved again", false, {}, {"levelComplete", "nextLevel"}},
        {"a level solved again, a gift and a rating due",
         false,
         {.giftDue = true, .askRating = true},
         {"levelComplete", "nextLevel"}},
        {"a new level", false, {.newLevel = true}, {"levelComplete", "nextLevel"}},
        {"a new level with an advertisement ready",
         false,
         {.newLevel = true, .interstitialReady = true},
         {"levelComplete", "interstitial", "nextLevel"}},
        {"a gift pack due",
         false,
         {.newLevel = true, .giftDue = true, .interstitialReady = true},
         {"levelComplete", "giftPack", "interstitial", "nextLevel"}},
        {"a gift pack, then the rating prompt",
         false,
         {.newLevel = true, .giftDue = true, .askRating = true, .interstitialReady = true},
         {"levelComplete", "giftPack", "rating", "nextLevel"}},
        {"the rating prompt at the end of a world",
         false,
         {.newLevel = true, .askRating = true, .interstitialReady = true},
         {"levelComplete", "rating", "nextLevel"}},
        {"a tier unlocked, the offer declined",
         false,
         {.newLevel = true, .tierUnlocked = true, .interstitialReady = true},
         {"levelComplete", "dailyBonus", "nextLevel"}},
        {"a tier unlocked, the offer taken",
         false,
         {.newLevel = true, .tierUnlocked = true, .dailyBonusChosen = true},
         {"levelComplete", "dailyBonus", "playDailyBonus"}},
        {"gift, rating and a tier",
         false,
         {.newLevel = true, .giftDue = true, .askRating = true, .tierUnlocked = true},
         {"levelComplete", "giftPack", "rating", "dailyBonus", "nextLevel"}},
        {"a daily-bonus level", true, {}, {"dailyBonusLevelComplete", "dailyGiftPack", "back"}},
        {"a daily-bonus level with an advertisement ready",
         true,
         {.interstitialReady = true},
         {"dailyBonusLevelComplete", "dailyGiftPack", "dailyInterstitial", "back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Walk(c.daily, c.facts), c.steps);
    }
}

TEST(AfterLevelTest, EachPopupStepNamesItsPopup) {
    // Both gift pack steps open the same popup, "gacha", so a popup's name alone does not tell
    // which step is running.
    const std::pair<Step, const char*> popups[] = {
        {Step::LEVEL_COMPLETE, "levelComplete"},
        {Step::GIFT_PACK, "gacha"},
        {Step::RATING, "rateUs"},
        {Step::DAILY_BONUS, "dailyBonus"},
        {Step::DAILY_LEVEL_COMPLETE, "dailyBonusLevelComplete"},
        {Step::DAILY_GIFT_PACK, "gacha"},
    };
    for (const auto& [step, popup] : popups)
        EXPECT_STREQ(AfterLevel::Popup(step), popup) << AfterLevel::Name(step);
    // A step without a popup must give a null pointer; an empty string would fail here.
    for (const Step step : {Step::NONE, Step::INTERSTITIAL, Step::NEXT_LEVEL,
                            Step::PLAY_DAILY_BONUS, Step::DAILY_INTERSTITIAL, Step::BACK})
        EXPECT_EQ(AfterLevel::Popup(step), nullptr) << AfterLevel::Name(step);
}

TEST(AfterLevelTest, TheLastStepsAndNoStepLeadNowhere) {
    // With every fact true, each optional step has its reason to follow, yet a final step must
    // still lead to NONE, the value that stops Walk.
    const Facts all{true, true, true, true, true, true};
    for (const Step step : {Step::NONE, Step::NEXT_LEVEL, Step::PLAY_DAILY_BONUS, Step::BACK})
        EXPECT_EQ(AfterLevel::Next(step, all), Step::NONE) << AfterLevel::Name(step);
}

}  // namespace
