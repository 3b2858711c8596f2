#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "bots/AutoPlayer.h"
#include "engine/DrawList.h"
#include "engine/EventSystem.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "play/Level.h"
#include "progress/GachaPack.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "screens/GachaGiftElement.h"
#include "screens/GachaPopup.h"
#include "screens/GameScreen.h"
#include "ui/framework/PopupManager.h"
#include "ui/framework/ScreenManager.h"
#include "util/Utils.h"

namespace {

using gamescreentest::GameScreenFlow;
using tessel::LevelManager;
using tessel::Profile;
using tessel::ProfileProgress;
using tessel::ScreenManager;

// A QA bot that finishes one level, held to `mode` when one is given, and writes its lines
// into `lines` instead of quitting the game.
tessel::AutoPlayer* StartBot(std::vector<std::string>& lines,
                             std::optional<LevelManager::Mode> mode = std::nullopt) {
    auto* bot = engine::Node::Create("AutoPlayer")->AddComponent<tessel::AutoPlayer>();
    bot->SetTarget(1);
    if (mode) bot->SetMode(*mode);
    bot->SetQuitWhenDone(false);
    bot->SetOutput([&lines](const std::string& line) { lines.push_back(line); });
    return bot;
}

// The bot finished well, and its first line is the level `level` names.
void ExpectFinishedWith(const tessel::AutoPlayer& bot, const std::vector<std::string>& lines,
                        const std::string& level) {
    EXPECT_EQ(bot.exitStatus(), 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find(level), std::string::npos) << lines[0];
}

TEST_F(GameScreenFlow, TheHintButtonAnswersOnlyWithAHintOrAVideo) {
    struct Case {
        int hints;
        bool video;
        bool interactable;
    };
    for (const Case c : {Case{0, false, false}, Case{1, false, true}, Case{0, true, true}}) {
        SCOPED_TRACE(std::to_string(c.hints) + (c.video ? " with a video" : " without a video"));
        m_mediation.ready = c.video;
        LaunchWith([&] { Profile::instance->player().SetHints(c.hints); });
        engine::Button* hint = GameButton("ButtonHint");
        ASSERT_NE(hint, nullptr);
        m_headless->Step(2);
        EXPECT_EQ(hint->IsInteractable(), c.interactable);
        if (!c.interactable) {
            m_headless->Click(Centre(hint->GetNode()));
            m_headless->Step(10);
            EXPECT_EQ(Popup(), "") << "a disabled hint button opens nothing";
            EXPECT_EQ(Profile::instance->player().hints(), 0);
        }
    }
}

// The hint counter sits on the hint button's corner: with the button focused, the focus mark
// goes round the badge too (neither cut through by it nor cutting through it), drawn after it.
TEST_F(GameScreenFlow, TheFocusMarkOfTheHintButtonLiesOverItsCounter) {
    LaunchWith([] {
        SetWorld(LevelManager::Mode::BASIC, "basic-world-01", 3);
        Profile::instance->player().SetHints(121);
    });
    engine::Node* hint = GameNode("ButtonHint");
    const engine::Node* counter = GameNode("HintCounter");
    ASSERT_TRUE(hint && counter && counter->IsActiveInHierarchy());
    engine::EventSystem::Current()->SetSelected(hint);
    m_headless->Step(2);
    const auto& mark = engine::EventSystem::GetFocusMark();
    int lastBadge = -1, firstRing = -1, rings = 0;
    const auto& commands = m_headless->DrawList().Commands();
    for (size_t c = 0; c < commands.size(); ++c) {
        const auto& command = commands[c];
        if (command.node && command.node->IsChildOf(counter)) lastBadge = static_cast<int>(c);
        if (command.node == hint &&
            (command.picture == mark.outerPicture || command.picture == mark.innerPicture)) {
            ++rings;
            if (firstRing < 0) firstRing = static_cast<int>(c);
            const engine::Rect badge = counter->GetWorldBounds();
            EXPECT_LT(command.corners[0].x, badge.x);
            EXPECT_LT(command.corners[0].y, badge.y);
            EXPECT_GT(command.corners[2].x, badge.XMax()) << "the ring passes right of the badge";
            EXPECT_GT(command.corners[2].y, badge.YMax()) << "the ring passes above the badge";
        }
    }
    EXPECT_EQ(rings, 2);
    EXPECT_GE(lastBadge, 0) << "the badge is drawn";
    EXPECT_GT(firstRing, lastBadge) << "the rings come after the badge";
}

// The last level of the first world with four levels solved before it: solving it the first time
// brings the fifth finished level and with it the gift pack; solving it again brings neither the
// pack nor the rating prompt.
TEST_F(GameScreenFlow, ARepeatedSolveOpensNeitherTheGiftPackNorTheRatingPrompt) {
    for (const bool solvedBefore : {false, true}) {
        SCOPED_TRACE(solvedBefore ? "solved before" : "first solve");
        LaunchWith([&] {
            auto& world =
                Profile::instance->progress().GetWorld(LevelManager::Mode::BASIC, "basic-world-01");
            world.status = solvedBefore ? ProfileProgress::Status::COMPLETED
                                        : ProfileProgress::Status::UNLOCKED;
            world.level = solvedBefore ? FirstWorldSize() : FirstWorldSize() - 1;
            Profile::instance->player().SetLevelsCompleted(solvedBefore ? 5 : 4);
        });
        ASSERT_TRUE(LevelManager::instance->LoadLevel(LevelManager::Mode::BASIC, "basic-world-01",
                                                      FirstWorldSize() - 1));
        ScreenManager::instance->SetScreen("game", true);
        ASSERT_TRUE(m_headless->StepUntil(
            [] { return Game() && Game()->state() == tessel::GameScreen::State::IDLE; }));
        const int completed = Profile::instance->player().levelsCompleted();
        if (solvedBefore) {
            // A solved level opens with its solution on the board; the player starts it afresh.
            m_headless->Click(Centre(GameButton("ButtonReset")->GetNode()));
            m_headless->Step(5);
        }

        const std::vector<std::string> shown = SolveAndTapThroughLevelComplete();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0], "levelComplete");
        if (solvedBefore) {
            EXPECT_EQ(shown, std::vector<std::string>{"levelComplete"});
            EXPECT_EQ(Profile::instance->player().levelsCompleted(), completed);
        } else {
            EXPECT_EQ(shown, (std::vector<std::string>{"levelComplete", "gacha"}));
            EXPECT_EQ(Profile::instance->player().levelsCompleted(), completed + 1);
        }
    }
}

// With every classic world finished the bot goes back to main and on to the rotation worlds,
// pressing a world by its button as a player taps it.
TEST_F(GameScreenFlow, TheBotLeavesAFinishedModeForTheNextThroughTheMenus) {
    LaunchWith(
        [] {
            // Stars enough for every classic world, so the profile holds their records.
            Profile::instance->player().SetStars(54);
            LevelManager::instance->UnlockWorlds();
            for (const char* id : {"basic-world-01", "basic-world-02", "basic-world-03"}) {
                auto& world = Profile::instance->progress().GetWorld(LevelManager::Mode::BASIC, id);
                world.status = ProfileProgress::Status::COMPLETED;
                world.level =
                    static_cast<int>(LevelManager::instance->GetWorld(LevelManager::Mode::BASIC, id)
                                         ->GetLevels()
                                         .size());
            }
            auto& rotation = Profile::instance->progress().GetWorld(LevelManager::Mode::ROTATION,
                                                                    "rotation-world-01");
            rotation.status = ProfileProgress::Status::UNLOCKED;
            rotation.level = 0;
            Profile::instance->player().SetLevelsCompleted(18);
        },
        "main");
    std::vector<std::string> lines;
    auto* bot = StartBot(lines);
    ASSERT_TRUE(m_headless->StepUntil([bot] { return bot->done(); }, 3000))
        << "stuck on " << ScreenManager::instance->currentScreenName();
    ExpectFinishedWith(*bot, lines, R"("mode":"rotation","world":"rotation-world-01","level":1)");
}

// The world list opens at the world played last. When the first unfinished world lies out of
// sight above it, the bot turns the wheel over the list until it can press it.
TEST_F(GameScreenFlow, TheBotScrollsTheWorldListToAnUnfinishedWorldOutOfSight) {
    LaunchWith(
        [] {
            Profile::instance->player().SetStars(100000);
            LevelManager::instance->UnlockWorlds();
            for (const auto& world : LevelManager::instance->Worlds(LevelManager::Mode::BASIC)) {
                SetWorld(LevelManager::Mode::BASIC, world.GetId(),
                         static_cast<int>(world.GetLevels().size()),
                         ProfileProgress::Status::COMPLETED);
            }
            SetWorld(LevelManager::Mode::BASIC, "basic-world-01", 0);
            Profile::instance->player().SetLevelsCompleted(210);
        },
        "main");
    const auto& worlds = LevelManager::instance->Worlds(LevelManager::Mode::BASIC);
    ASSERT_GE(worlds.size(), 8u);
    LevelManager::instance->SetWorld(
        LevelManager::instance->GetWorld(LevelManager::Mode::BASIC, worlds.back().GetId()));

    std::vector<std::string> lines;
    auto* bot = StartBot(lines, LevelManager::Mode::BASIC);
    bool hidden = false;  // the world was out of sight once the list had settled
    ASSERT_TRUE(m_headless->StepUntil(
        [&] {
            if (ScreenManager::instance->currentScreenName() == "worldSelection" && !hidden) {
                engine::Node* root = ScreenManager::instance->GetCurrentScreen()->GetNode();
                engine::Node* first = tessel::Utils::FindNode(root, "ElementContainer");
                auto* list = root->GetComponentInChildren<engine::ScrollView>();
                if (first && list && first->GetChildCount() > 0) {
                    const float top = first->GetChild(0)->GetWorldBounds().Center().y;
                    hidden = top > list->GetViewport()->GetWorldBounds().YMax();
                }
            }
            return bot->done();
        },
        3000))
        << "stuck on " << ScreenManager::instance->currentScreenName();
    EXPECT_TRUE(hidden) << "the first world was never out of sight";
    ExpectFinishedWith(*bot, lines, R"("mode":"basic","world":"basic-world-01","level":1)");
}

// A bot held to rotation mode whose next world is still closed when the open ones are done says
// so and which world needs how many stars, instead of wandering off into another mode.
TEST_F(GameScreenFlow, ABotHeldToAModeStopsWithTheClosedWorldWhenNoOpenLevelIsLeft) {
    int threshold = 0;
    LaunchWith(
        [&threshold] {
            threshold =
                LevelManager::instance->GetWorld(LevelManager::Mode::ROTATION, "rotation-world-03")
                    ->GetStarThreshold();
            Profile::instance->player().SetStars(threshold - 3);
            LevelManager::instance->UnlockWorlds();
            for (const char* id : {"rotation-world-01", "rotation-world-02"}) {
                auto& world =
                    Profile::instance->progress().GetWorld(LevelManager::Mode::ROTATION, id);
                world.status = ProfileProgress::Status::COMPLETED;
                world.level = static_cast<int>(
                    LevelManager::instance->GetWorld(LevelManager::Mode::ROTATION, id)
                        ->GetLevels()
                        .size());
            }
        },
        "main");
    ASSERT_GT(threshold, 3);
    std::vector<std::string> lines;
    auto* bot = StartBot(lines, LevelManager::Mode::ROTATION);
    ASSERT_TRUE(m_headless->StepUntil([bot] { return bot->done(); }, 3000))
        << "stuck on " << ScreenManager::instance->currentScreenName();
    EXPECT_EQ(bot->exitStatus(), 1);
    ASSERT_EQ(lines.size(), 1u) << "no level played, only the summary";
    EXPECT_NE(lines[0].find("no open level left in rotation mode: rotation-world-03 needs " +
                            std::to_string(threshold) + " stars, the player has " +
                            std::to_string(threshold - 3)),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(ScreenManager::instance->currentScreenName(), "worldSelection");
    EXPECT_EQ(LevelManager::instance->GetMode(), LevelManager::Mode::ROTATION);
}

// Skipping the gift-pack animation hands over the chosen prize once, however often the player
// asks to skip, and the animation running out afterwards adds nothing.
TEST_F(GameScreenFlow, SkippingTheGiftPackAwardsItsPrizeExactlyOnce) {
    LaunchWith([] { Profile::instance->player().SetHints(2); });
    tessel::PopupManager::instance->Show("gacha", {}, "gachaPackID", std::string("progress"));
    m_headless->Step(20);
    auto* gacha = tessel::PopupManager::instance->GetCurrentPopup()
                      ->GetNode()
                      ->GetComponent<tessel::GachaPopup>();
    ASSERT_NE(gacha, nullptr);
    ASSERT_EQ(gacha->gifts().size(), 3u);
    ASSERT_EQ(gacha->state(), tessel::GachaPopup::State::IDLE);
    const int before = Profile::instance->player().hints();
    m_headless->Click(Centre(gacha->gifts()[1]->GetNode()));
    m_headless->Step(3);
    ASSERT_NE(gacha->selectedItem(), nullptr);
    const int prize = gacha->selectedItem()->hints;
    engine::Node* skip = tessel::Utils::FindNode(gacha->GetNode(), "ButtonSkip");
    ASSERT_TRUE(skip && skip->IsActiveInHierarchy());
    m_headless->Click(Centre(skip));
    m_headless->Step();
    gacha->OnClick("ButtonSkip");  // once more, after the skip
    EXPECT_EQ(gacha->state(), tessel::GachaPopup::State::DONE);
    m_headless->Step(300);
    EXPECT_EQ(Profile::instance->player().hints(), before + prize);
    EXPECT_EQ(tessel::PopupManager::instance->currentPopupName(), "gacha") << "waits for confirm";
}

}  // namespace

namespace {

engine::Rect Bounds(const engine::DrawCommand& c) {
    float x0 = c.corners[0].x, x1 = x0, y0 = c.corners[0].y, y1 = y0;
    for (const engine::Vector2& p : c.corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect both = engine::Rect::Intersect(a, b);
    return both.width > 0.5f && both.height > 0.5f;
}

}  // namespace

// From the tap on a box to the prize: the skip button, while it shows, covers none of the
// game's buttons beneath the dimmer and never shows with "Collect"; once the prize is in, the popup
// shows the one chosen prize and "Collect", and no skip button.
TEST_F(GameScreenFlow, AfterTheChoiceTheGiftPackShowsNoSkipOverOtherControls) {
    LaunchWith([] {
        SetWorld(LevelManager::Mode::BASIC, "basic-world-01", 4);
        Profile::instance->player().SetHints(2);
    });
    PlayLevel(LevelManager::Mode::BASIC, "basic-world-01", 4);
    tessel::PopupManager::instance->Show("gacha", {}, "gachaPackID", std::string("progress"));
    m_headless->Step(20);
    auto* gacha = tessel::PopupManager::instance->GetCurrentPopup()
                      ->GetNode()
                      ->GetComponent<tessel::GachaPopup>();
    ASSERT_NE(gacha, nullptr);
    ASSERT_EQ(gacha->gifts().size(), 3u);
    engine::Node* skip = tessel::Utils::FindNode(gacha->GetNode(), "ButtonSkip");
    engine::Node* confirm = tessel::Utils::FindNode(gacha->GetNode(), "ButtonConfirm");
    ASSERT_TRUE(skip && confirm);
    std::vector<std::pair<std::string, engine::Rect>> controls;
    for (engine::Button* button : Game()->GetNode()->GetComponentsInChildren<engine::Button>()) {
        if (button->GetNode()->IsActiveInHierarchy())
            controls.emplace_back(button->GetNode()->GetName(),
                                  button->GetNode()->GetWorldBounds());
    }
    ASSERT_TRUE(std::any_of(controls.begin(), controls.end(),
                            [](const auto& control) { return control.first == "ButtonHint"; }));
    m_headless->Click(Centre(gacha->gifts()[0]->GetNode()));
    int skipFrames = 0;
    for (int frame = 0; frame < 30 * 6; ++frame) {
        m_headless->Step();
        bool skipDrawn = false, confirmDrawn = false;
        int prizes = 0;
        for (const engine::DrawCommand& c : m_headless->DrawList().Commands()) {
            if (c.kind != engine::DrawCommand::Kind::QUAD &&
                c.kind != engine::DrawCommand::Kind::TEXT)
                continue;
            if (c.color.a <= 0.02f || !c.node) continue;
            if (c.node->IsChildOf(confirm)) confirmDrawn = true;
            if (c.kind == engine::DrawCommand::Kind::TEXT && c.node->GetName() == "CounterText")
                ++prizes;
            if (!c.node->IsChildOf(skip)) continue;
            skipDrawn = true;
            for (const auto& [name, box] : controls) {
                EXPECT_FALSE(Overlaps(Bounds(c), box))
                    << "frame " << frame << ": the skip button lies over " << name;
            }
        }
        if (skipDrawn) ++skipFrames;
        // "Collect" takes the skip button's place once the prize is in.
        EXPECT_FALSE(skipDrawn && confirmDrawn) << "frame " << frame;
        if (gacha->state() == tessel::GachaPopup::State::DONE && frame % 30 == 29) {
            EXPECT_FALSE(skipDrawn) << "frame " << frame;
            EXPECT_TRUE(confirmDrawn) << "frame " << frame;
            EXPECT_EQ(prizes, 1) << "frame " << frame << ": only the chosen prize";
        }
    }
    EXPECT_GT(skipFrames, 0) << "the skip button showed while the boxes opened";
    EXPECT_EQ(gacha->state(), tessel::GachaPopup::State::DONE);
}
