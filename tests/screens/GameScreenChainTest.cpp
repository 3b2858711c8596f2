#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "progress/DailyBonusManager.h"
#include "progress/DailyBonusTier.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "screens/GameScreen.h"
#include "screens/LevelCompletePopup.h"
#include "screens/RewardPopups.h"
#include "services/NotificationManager.h"
#include "ui/framework/PopupManager.h"
#include "ui/framework/ScreenManager.h"

// What follows a solved level on the game screen: the gift pack, the rating prompt, the
// daily-bonus offer and the interstitial, the way back into the normal levels, the back key and
// the reminder's hint. Each test plays the shipped game through its screen.
namespace {

using gamescreentest::GameScreenFlow;
using tessel::DailyBonusManager;
using tessel::DailyBonusTier;
using tessel::LevelManager;
using tessel::Profile;
using tessel::ProfileProgress;
using tessel::ScreenManager;
using Mode = tessel::LevelManager::Mode;

const std::string FIRST = "basic-world-01";
const std::string SECOND = "basic-world-02";
// The index of the first world's last level (checked once the game runs).
constexpr int LAST_OF_FIRST = 29;

std::string LevelName() {
    engine::Node* node = tessel::Utils::FindNode(
        ScreenManager::instance->GetCurrentScreen()->GetNode(), "LevelName");
    return node ? node->GetComponent<engine::Label>()->GetText() : std::string();
}

bool AtLevel(const std::string& world, int index) {
    const LevelManager* levels = LevelManager::instance;
    return levels->world() && levels->level() && levels->world()->GetId() == world &&
           levels->level()->GetIndex() == index;
}

// The last level of the first world solved for the first time as the tenth level: the gift pack
// follows the level-complete popup and the rating prompt follows the gift pack. The first prompt
// offers rate and later only, a later one "never" too; no interstitial comes on this path.
TEST_F(GameScreenFlow, TheTenthNewLevelEndingItsWorldOpensTheGiftPackThenTheRatingPrompt) {
    struct Case {
        int timesShown;
        bool never;
        const char* answer;
    };
    for (const Case c : {Case{0, false, "ButtonLater"}, Case{1, true, "ButtonNever"}}) {
        SCOPED_TRACE("prompts shown before: " + std::to_string(c.timesShown));
        const int last = LAST_OF_FIRST;
        LaunchWith([&] {
            SetWorld(Mode::BASIC, FIRST, last);
            Profile::instance->player().SetStars(3 * last);
            Profile::instance->player().SetLevelsCompleted(9);
            Profile::instance->settings().rating().SetTimesShown(c.timesShown);
        });
        ASSERT_EQ(FirstWorldSize(), last + 1);
        m_mediation.interstitialReady = true;
        m_headless->GetClock().Advance(600.0);  // long past the pause between interstitials
        PlayLevel(Mode::BASIC, FIRST, last);

        Solve();
        TapThroughLevelComplete();
        ASSERT_EQ(Popup(), "gacha");
        EXPECT_EQ(Profile::instance->player().levelsCompleted(), 10);
        const int hints = Profile::instance->player().hints();
        const int prize = OpenGiftBox(0);
        EXPECT_EQ(Profile::instance->player().hints(), hints + prize);

        ASSERT_TRUE(StepUntilPopup("rateUs"));
        m_headless->Step(10);
        EXPECT_EQ(PopupNode("ButtonNever")->IsActiveInHierarchy(), c.never);
        EXPECT_EQ(!m_headless->DrawList().FindByNode("ButtonNever").empty(), c.never);
        EXPECT_TRUE(PopupNode("ButtonLater")->IsActiveInHierarchy());
        EXPECT_TRUE(PopupNode("ButtonRate")->IsActiveInHierarchy());
        EXPECT_EQ(Profile::instance->settings().rating().timesShown(), c.timesShown + 1);
        EXPECT_EQ(GameNode("HintCounterText")->GetComponent<engine::Label>()->GetText(),
                  std::to_string(hints + prize))
            << "the counter shows the prize behind the popups";

        TapPopup(c.answer);
        ASSERT_TRUE(StepUntilPopup(""));
        m_headless->Step(5);
        EXPECT_EQ(Opened(), (std::vector<std::string>{"levelComplete", "gacha", "rateUs"}));
        EXPECT_TRUE(AtLevel(SECOND, 0)) << "the next level is the second world's first";
        EXPECT_EQ(LevelName(), "Level 1");
        EXPECT_EQ(Game()->state(), tessel::GameScreen::State::IDLE);
        EXPECT_EQ(m_mediation.interstitials, 0);
        EXPECT_EQ(Profile::instance->settings().rating().doNotAskAgain(), c.never);
        EXPECT_FALSE(Profile::instance->settings().rating().rated());
    }
}

// A level whose stars open a world, and with it a daily-bonus tier: the offer comes at the end
// of the chain (after the rating prompt when there is one) with its fanfare, never an
// interstitial. Without a tier, the same solve ends with the interstitial.
TEST_F(GameScreenFlow, ATierOpenedByTheLevelIsOfferedWithItsSoundInsteadOfAnInterstitial) {
    struct Case {
        const char* name;
        bool tierOpens;
        bool rated;
        std::vector<std::string> chain;
        int interstitials;
    };
    const Case cases[] = {
        {"tier, rating prompt", true, false, {"levelComplete", "rateUs", "dailyBonus"}, 0},
        {"tier, rated before", true, true, {"levelComplete", "dailyBonus"}, 0},
        {"no tier, rated before", false, true, {"levelComplete"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int last = LAST_OF_FIRST;
        LaunchWith([&] {
            SetWorld(Mode::BASIC, FIRST, last);
            // The player went on into the second world before its stars were earned and solved
            // two levels there; the tier opens on its third, when the stars open the world.
            SetWorld(Mode::BASIC, SECOND, 2, ProfileProgress::Status::LOCKED);
            Profile::instance->player().SetStars(c.tierOpens ? 69 : 30);
            Profile::instance->player().SetLevelsCompleted(31);
            Profile::instance->settings().rating().SetRated(c.rated);
        });
        EXPECT_EQ(DailyBonusManager::instance->GetStatus("daily-tier-02"),
                  DailyBonusTier::Status::LOCKED);
        m_mediation.interstitialReady = true;
        m_headless->GetClock().Advance(600.0);
        PlayLevel(Mode::BASIC, FIRST, last);

        Solve();
        TapThroughLevelComplete();
        if (Popup() == "rateUs") {
            EXPECT_FALSE(m_sounds->Heard("dailyBonusUnlocked")) << "not before the prompt closes";
            TapPopup("ButtonLater");
        }
        m_headless->Step(15);
        EXPECT_EQ(Opened(), c.chain);
        EXPECT_EQ(m_mediation.interstitials, c.interstitials);
        EXPECT_EQ(m_sounds->Heard("dailyBonusUnlocked"), c.tierOpens);
        if (c.tierOpens) {
            EXPECT_EQ(Popup(), "dailyBonus");
            EXPECT_EQ(DailyBonusManager::instance->GetStatus("daily-tier-02"),
                      DailyBonusTier::Status::READY);
            EXPECT_FALSE(Game()->dailyBonusTierUnlocked()) << "offered once";
        } else {
            EXPECT_EQ(Popup(), "");
            EXPECT_TRUE(AtLevel(SECOND, 0));
        }
    }
}

// The second level of the second world opens the second tier. Declining the offer goes on to the
// next level; accepting it plays the tier's level in a new showing of the screen and, after its
// gift pack, comes back to the level after the one just solved.
TEST_F(GameScreenFlow, TheDailyBonusOfferDeclinedOrTakenLeadsBackToTheNextLevel) {
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "declined");
        LaunchWith([&] {
            SetWorld(Mode::BASIC, FIRST, FirstWorldSize(), ProfileProgress::Status::COMPLETED);
            SetWorld(Mode::BASIC, SECOND, 1);
            Profile::instance->player().SetStars(3 * (FirstWorldSize() + 1));
            Profile::instance->player().SetLevelsCompleted(FirstWorldSize() + 1);
        });
        PlayLevel(Mode::BASIC, SECOND, 1);
        Solve();
        TapThroughLevelComplete();
        ASSERT_TRUE(StepUntilPopup("dailyBonus"));
        EXPECT_TRUE(m_sounds->Heard("dailyBonusUnlocked"));
        EXPECT_EQ(LevelManager::instance->StateCount(), 0u);
        m_headless->Step(10);

        if (!accept) {
            TapPopup("ButtonClose");
            ASSERT_TRUE(StepUntilPopup(""));
            m_headless->Step(5);
            EXPECT_EQ(ScreenManager::instance->currentScreenName(), "game");
            EXPECT_EQ(Game()->state(), tessel::GameScreen::State::IDLE);
            EXPECT_TRUE(AtLevel(SECOND, 2));
            EXPECT_EQ(LevelName(), "Level 3");
            EXPECT_EQ(LevelManager::instance->StateCount(), 0u);
            EXPECT_EQ(DailyBonusManager::instance->GetStatus("daily-tier-02"),
                      DailyBonusTier::Status::READY)
                << "declined, the tier waits";
            continue;
        }

        auto* offer = PopupAs<tessel::DailyBonusPopup>();
        ASSERT_NE(offer, nullptr);
        engine::Node* ready = nullptr;
        for (const tessel::DailyBonusPopupElement* element : offer->elements()) {
            if (element->tier()->id == "daily-tier-02")
                ready = tessel::Utils::FindNode(element->GetNode(), "ReadyButton");
        }
        ASSERT_TRUE(ready && ready->IsActiveInHierarchy());
        m_headless->Click(Centre(ready));
        ASSERT_TRUE(m_headless->StepUntil([] {
            return Game() && Game()->state() == tessel::GameScreen::State::IDLE &&
                   LevelManager::CurrentMode() == Mode::DAILY;
        }));
        EXPECT_EQ(LevelManager::instance->StateCount(), 1u);
        EXPECT_TRUE(GameNode("BackgroundDailyBonus")->IsActiveSelf());
        EXPECT_FALSE(GameNode("BackgroundNormal")->IsActiveSelf());
        EXPECT_EQ(LevelManager::instance->world()->GetId(), "daily-world-02");
        EXPECT_EQ(ScreenManager::instance->GetNavigationStack(),
                  (std::vector<std::string>{"game", "game"}));

        const int hints = Profile::instance->player().hints();
        Solve();
        auto* praise = PopupAs<tessel::DailyBonusLevelCompletePopup>();
        ASSERT_NE(praise, nullptr);
        ASSERT_TRUE(m_headless->StepUntil([praise] {
            return praise->state() == tessel::DailyBonusLevelCompletePopup::State::DONE;
        }));
        TapPopup("ButtonClaim");
        ASSERT_TRUE(StepUntilPopup("gacha"));
        const int prize = OpenGiftBox(2);

        ASSERT_TRUE(m_headless->StepUntil([] {
            return Game() && Game()->state() == tessel::GameScreen::State::IDLE &&
                   LevelManager::CurrentMode() == Mode::BASIC;
        }));
        EXPECT_EQ(Opened(), (std::vector<std::string>{"levelComplete", "dailyBonus",
                                                      "dailyBonusLevelComplete", "gacha"}));
        EXPECT_TRUE(AtLevel(SECOND, 2)) << "back at the level after the one solved";
        EXPECT_EQ(LevelName(), "Level 3");
        EXPECT_TRUE(GameNode("BackgroundNormal")->IsActiveSelf());
        EXPECT_EQ(LevelManager::instance->StateCount(), 0u);
        EXPECT_EQ(ScreenManager::instance->GetNavigationStack(), std::vector<std::string>{"game"});
        EXPECT_EQ(Profile::instance->player().hints(), hints + prize);
        EXPECT_EQ(DailyBonusManager::instance->GetStatus("daily-tier-02"),
                  DailyBonusTier::Status::SOLVED)
            << "today's level of the tier is claimed";
    }
}

// Back, by the key or the button, does nothing while the screen fades in or out; in between it
// aborts the level and leaves to the screen before, once.
TEST_F(GameScreenFlow, BackDuringAFadeDoesNothing) {
    for (const bool key : {true, false}) {
        SCOPED_TRACE(key ? "escape" : "back button");
        LaunchWith([] { SetWorld(Mode::BASIC, FIRST, 5); }, "main");
        ASSERT_TRUE(LevelManager::instance->LoadLevel(Mode::BASIC, FIRST, 5));
        ScreenManager::instance->SetScreen("game");
        const auto back = [&] {
            if (key) {
                m_headless->PressKey(engine::Key::ESCAPE);
                m_headless->Step(2);
            } else {
                m_headless->Click(Centre(GameNode("ButtonBack")));
            }
        };
        ASSERT_TRUE(m_headless->StepUntil(
            [] { return Game() && Game()->state() == tessel::GameScreen::State::FADING_IN; }));
        back();
        EXPECT_EQ(Game()->state(), tessel::GameScreen::State::FADING_IN) << "still fading";
        ASSERT_TRUE(m_headless->StepUntil(
            [] { return Game()->state() == tessel::GameScreen::State::IDLE; }));
        m_headless->Step(10);
        EXPECT_EQ(ScreenManager::instance->currentScreenName(), "game");
        EXPECT_EQ(Game()->state(), tessel::GameScreen::State::IDLE);
        EXPECT_TRUE(Game()->level()->interactable()) << "the level was not aborted";

        back();
        ASSERT_EQ(Game()->state(), tessel::GameScreen::State::FADING_OUT);
        back();  // again, while the screen fades out
        ASSERT_TRUE(m_headless->StepUntil(
            [] { return ScreenManager::instance->currentScreenName() != "game"; }));
        m_headless->Step(10);
        EXPECT_EQ(ScreenManager::instance->currentScreenName(), "main") << "one step back only";
        EXPECT_EQ(ScreenManager::instance->GetNavigationStack(), std::vector<std::string>{"main"});
    }
}

// Two reminders the player opened the game from pay one hint, on the next frame the game screen
// takes input: not under a popup, at once otherwise. The counter shows it.
TEST_F(GameScreenFlow, TwoRemindersAwardOneHintOnTheGameScreen) {
    for (const bool underPopup : {false, true}) {
        SCOPED_TRACE(underPopup ? "under the settings" : "on the screen");
        LaunchWith([] {
            SetWorld(Mode::BASIC, FIRST, 5);
            Profile::instance->player().SetHints(3);
        });
        engine::Label* counter = GameNode("HintCounterText")->GetComponent<engine::Label>();
        EXPECT_EQ(counter->GetText(), "3");
        if (underPopup) {
            m_headless->Click(Centre(GameNode("ButtonSettings")));
            ASSERT_TRUE(StepUntilPopup("settings"));
        }
        m_reminders.Open();
        m_reminders.Open();
        m_headless->Step(15);
        if (underPopup) {
            EXPECT_EQ(Profile::instance->player().hints(), 3) << "waits for the popup to close";
            EXPECT_EQ(Popup(), "settings");
            m_headless->PressKey(engine::Key::ESCAPE);
            ASSERT_TRUE(StepUntilPopup("hintAwarded", 60));
        }
        m_headless->Step(10);
        EXPECT_EQ(Profile::instance->player().hints(), 4);
        EXPECT_EQ(counter->GetText(), "4");
        EXPECT_EQ(Popup(), "hintAwarded");
        EXPECT_EQ(m_sounds->Count("hintAwarded"), 1);
        EXPECT_TRUE(tessel::NotificationManager::instance->notifications().empty());

        TapPopup("ButtonConfirm");
        m_headless->Step(30);
        EXPECT_EQ(Popup(), "");
        EXPECT_EQ(Profile::instance->player().hints(), 4) << "one hint, however many reminders";
        std::vector<std::string> expected{"hintAwarded"};
        if (underPopup) expected.insert(expected.begin(), "settings");
        EXPECT_EQ(Opened(), expected);
    }
}

}  // namespace
