#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "screens/GachaGiftElement.h"
#include "screens/GachaPopup.h"
#include "screens/LevelCompletePopup.h"
#include "ui/framework/PopupManager.h"
#include "ui/tween/FadeZoomAnimation.h"
#include "util/Utils.h"

// The level-complete popup's bar towards the next gift pack and the gift pack's boxes, watched
// frame by frame on the shipped templates after a level solved on the game screen.
namespace {

using gamescreentest::GameScreenFlow;
using tessel::GachaGiftElement;
using tessel::GachaPopup;
using tessel::LevelCompletePopup;
using tessel::Profile;
using Mode = tessel::LevelManager::Mode;

// A level of the first world whose solve makes `levelsCompleted` count `after`; solved before
// when `repeat`, so the count stays.
struct Solved {
    int after;
    bool repeat;
};

class RewardPopupsFlow : public GameScreenFlow {
protected:
    // Solves level `after` - 1 of the first world (the player's next one, or one solved before)
    // and stops on the level-complete popup.
    LevelCompletePopup* SolveTo(Solved s) {
        const int index = s.after - 1;
        LaunchWith([&] {
            SetWorld(Mode::BASIC, "basic-world-01", s.repeat ? s.after + 2 : index);
            Profile::instance->player().SetLevelsCompleted(s.repeat ? s.after : index);
            Profile::instance->player().SetStars(3 * index);
        });
        PlayLevel(Mode::BASIC, "basic-world-01", index);
        if (s.repeat) {
            // A solved level opens with its solution on the board; the player starts afresh.
            m_headless->Click(Centre(GameNode("ButtonReset")));
            m_headless->Step(5);
        }
        Solve();
        EXPECT_EQ(Profile::instance->player().levelsCompleted(), s.after);
        return PopupAs<LevelCompletePopup>();
    }
    std::string BarText() const {
        return PopupNode("NextHintProgressText")->GetComponent<engine::Label>()->GetText();
    }
    float BarFill() const {
        return PopupNode("NextHintProgressFill")->GetComponent<engine::Image>()->GetFillAmount();
    }
    float IconScale() const { return PopupNode("NextHintIcon")->GetLocalScale().x; }
};

// First solves move the bar one step: 1/5 to 2/5 over 0.6 s; 4/5 to 5/5, then the full-bar
// sound and the gift icon's punch, and the gift pack follows. A repeated solve leaves it.
TEST_F(RewardPopupsFlow, TheBarFillsOneStepForANewLevelAndPunchesWhenFull) {
    struct Case {
        Solved solve;
        const char* from;
        const char* to;
        bool punch;
        const char* after;  // the popup after the level-complete one
    };
    const Case cases[] = {
        {{7, false}, "1/5", "2/5", false, ""},
        {{10, false}, "4/5", "5/5", true, "gacha"},
        {{7, true}, "2/5", "2/5", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        LevelCompletePopup* popup = SolveTo(c.solve);
        ASSERT_NE(popup, nullptr);
        const float total = 5.0f;
        const float fromFill = static_cast<float>(c.from[0] - '0') / total;
        const float toFill = static_cast<float>(c.to[0] - '0') / total;
        EXPECT_EQ(BarText(), c.from);
        EXPECT_FLOAT_EQ(BarFill(), fromFill);
        const float iconScale = IconScale();

        int fillingFrames = 0;
        bool punched = false;
        float lastFill = BarFill();
        float largestIcon = iconScale;
        ASSERT_TRUE(m_headless->StepUntil(
            [&] {
                if (popup->state() == LevelCompletePopup::State::HINT_PROGRESS_FILLING) {
                    ++fillingFrames;
                    EXPECT_EQ(BarText(), c.to) << "the count steps on as the bar starts to fill";
                }
                punched |= popup->state() == LevelCompletePopup::State::HINT_AWARDED_PUNCH;
                EXPECT_GE(BarFill(), lastFill - 1e-6f) << "the bar never goes back";
                lastFill = BarFill();
                largestIcon = std::max(largestIcon, IconScale());
                return popup->state() == LevelCompletePopup::State::DONE;
            },
            300));
        if (c.solve.repeat) {
            EXPECT_EQ(fillingFrames, 0);
        } else {
            EXPECT_NEAR(fillingFrames, 18, 1) << "0.6 s at 30 frames a second";
        }
        EXPECT_EQ(BarText(), c.to);
        EXPECT_FLOAT_EQ(BarFill(), toFill);
        EXPECT_TRUE(Shows(c.to)) << "the count is on screen";
        EXPECT_EQ(punched, c.punch);
        EXPECT_EQ(m_sounds->Heard("levelCompleteProgressBarFull"), c.punch);
        if (c.punch) {
            EXPECT_GT(largestIcon, iconScale * 1.4f) << "the icon swells towards 1.5 times";
            EXPECT_LE(largestIcon, iconScale * 1.5f + 1e-4f);
        } else {
            EXPECT_FLOAT_EQ(largestIcon, iconScale);
        }
        EXPECT_FLOAT_EQ(IconScale(), iconScale) << "and settles back";
        EXPECT_EQ(m_sounds->Count("levelCompleteStar"), 3);

        TapPopup("ButtonNext");
        m_headless->Step(10);
        EXPECT_EQ(Popup(), c.after);
    }
}

// A tap while the stars come in ends the animation at once with the bar at its final value and
// without the full-bar punch; the second tap closes the popup.
TEST_F(RewardPopupsFlow, ATapDuringTheStarsSkipsToTheFinalBar) {
    struct Case {
        Solved solve;
        const char* to;
        const char* after;
    };
    for (const Case& c : {Case{{7, false}, "2/5", ""}, Case{{10, false}, "5/5", "gacha"}}) {
        SCOPED_TRACE(c.to);
        LevelCompletePopup* popup = SolveTo(c.solve);
        ASSERT_NE(popup, nullptr);
        const float iconScale = IconScale();
        ASSERT_TRUE(m_headless->StepUntil(
            [&] { return popup->state() == LevelCompletePopup::State::STARS_APPEARING; }));
        m_headless->Step(2);
        ASSERT_EQ(popup->state(), LevelCompletePopup::State::STARS_APPEARING);

        TapPopup("ButtonNext");  // where the buttons will be
        EXPECT_EQ(popup->state(), LevelCompletePopup::State::DONE);
        EXPECT_EQ(BarText(), c.to);
        EXPECT_FLOAT_EQ(BarFill(), static_cast<float>(c.to[0] - '0') / 5.0f);
        for (const char* name : {"Star0", "Star1", "Star2", "FeedbackText", "NextHint", "Buttons"})
            EXPECT_TRUE(PopupNode(name)->GetComponent<tessel::FadeZoomAnimation>()->done()) << name;
        m_headless->Step(5);
        EXPECT_TRUE(Shows(c.to));
        EXPECT_FLOAT_EQ(IconScale(), iconScale);
        EXPECT_FALSE(m_sounds->Heard("levelCompleteProgressBarFull")) << "no punch after a skip";
        EXPECT_EQ(Popup(), "levelComplete") << "the first tap only skips";

        TapPopup("ButtonNext");
        m_headless->Step(10);
        EXPECT_EQ(Popup(), c.after);
    }
}

// The gift pack after the chosen box and the others have burst open: the middle box is in the
// centre already, so its prize comes as soon as the others begin to fade; a side box glides to
// the centre, its prize comes when the others have faded (0.5 s) and it arrives 0.75 s after
// it set off.
TEST_F(RewardPopupsFlow, TheMiddleBoxPaysAtOnceASideBoxWhenTheOthersHaveFaded) {
    struct Case {
        int box;
        int awardFrames;   // from the others' fade to the prize
        int arriveFrames;  // from the glide's start to the box's rest in the centre
    };
    for (const Case c : {Case{1, 2, 0}, Case{0, 15, 23}, Case{2, 15, 23}}) {
        SCOPED_TRACE("box " + std::to_string(c.box));
        LaunchWith([] { Profile::instance->player().SetHints(2); });
        tessel::PopupManager::instance->Show("gacha", {}, "gachaPackID", std::string("progress"));
        ASSERT_TRUE(StepUntilPopup("gacha"));
        auto* gacha = PopupAs<GachaPopup>();
        ASSERT_NE(gacha, nullptr);
        ASSERT_TRUE(
            m_headless->StepUntil([gacha] { return gacha->state() == GachaPopup::State::IDLE; }));
        GachaGiftElement* chosen = gacha->gifts()[static_cast<size_t>(c.box)];
        m_headless->Click(Centre(chosen->GetNode()));
        ASSERT_TRUE(m_headless->StepUntil(
            [gacha] { return gacha->state() == GachaPopup::State::OTHERS_HIDE_ANIMATION; }, 200));
        for (const GachaGiftElement* gift : gacha->gifts()) {
            if (gift != chosen) {
                EXPECT_EQ(gift->state(), GachaGiftElement::State::PRIZE_DISAPPEARING);
            }
        }
        const int hints = Profile::instance->player().hints();

        int frame = 0;
        int glideStart = -1;
        int arrived = -1;
        GachaGiftElement::State chosenAtAward = GachaGiftElement::State::IDLE;
        ASSERT_TRUE(m_headless->StepUntil(
            [&] {
                if (glideStart < 0 && chosen->state() != GachaGiftElement::State::PRIZE_VISIBLE)
                    glideStart = frame;
                if (gacha->awarded()) {
                    chosenAtAward = chosen->state();
                    return true;
                }
                ++frame;
                return false;
            },
            60));
        EXPECT_NEAR(frame, c.awardFrames, 1) << "frames from the fade to the prize";
        EXPECT_EQ(Profile::instance->player().hints(), hints + gacha->selectedItem()->hints);
        m_headless->Step();
        EXPECT_EQ(m_sounds->Count("gachaAwarded"), 1) << "the fanfare comes with the prize";
        bool confetti = false;
        for (auto* particles :
             PopupNode("ConfettiEffect")->GetComponentsInChildren<engine::ParticleSystem>(true))
            confetti |= particles->IsPlaying();
        EXPECT_TRUE(confetti);
        if (c.box == 1) {
            EXPECT_EQ(chosenAtAward, GachaGiftElement::State::DONE) << "nothing to glide";
        } else {
            EXPECT_NE(chosenAtAward, GachaGiftElement::State::DONE) << "still on its way";
            ASSERT_TRUE(m_headless->StepUntil(
                [&] {
                    ++frame;
                    return chosen->state() == GachaGiftElement::State::DONE;
                },
                60));
            arrived = frame;
            EXPECT_NEAR(arrived - glideStart, c.arriveFrames, 1) << "0.75 s from the start";
        }
        const engine::Vector2 rest = chosen->GetNode()->GetAnchoredPosition();
        EXPECT_NEAR(rest.x, 0.0f, 0.01f);
        EXPECT_NEAR(rest.y, 0.0f, 0.01f);

        ASSERT_TRUE(
            m_headless->StepUntil([gacha] { return gacha->state() == GachaPopup::State::DONE; }));
        m_headless->Step(15);
        TapPopup("ButtonConfirm");
        m_headless->Step(10);
        EXPECT_EQ(Popup(), "");
        EXPECT_EQ(m_sounds->Count("gachaAwarded"), 1);
    }
}

// The chosen box wears its mark among the three open ones, the confetti falls behind the prizes'
// numbers, the rays are a soft glow, and the game's hint counter rises when the player collects
// the prize (the award itself comes earlier, with the fanfare).
TEST_F(RewardPopupsFlow, TheChosenBoxIsMarkedConfettiFallsBehindAndTheCounterRisesOnCollect) {
    LaunchWith([] { Profile::instance->player().SetHints(2); });
    const auto* counter = GameNode("HintCounterText")->GetComponent<engine::Label>();
    ASSERT_EQ(counter->GetText(), "2");
    tessel::PopupManager::instance->Show("gacha", {}, "gachaPackID", std::string("progress"));
    ASSERT_TRUE(StepUntilPopup("gacha"));
    auto* gacha = PopupAs<GachaPopup>();
    ASSERT_TRUE(
        m_headless->StepUntil([gacha] { return gacha->state() == GachaPopup::State::IDLE; }));
    for (const auto* image :
         PopupNode("RaysCanvasGroup")->GetComponentsInChildren<engine::Image>(true))
        EXPECT_EQ(image->GetPicture(), "Atlases/Rewards/Glow") << image->GetNode()->GetName();
    GachaGiftElement* chosen = gacha->gifts()[0];
    m_headless->Click(Centre(chosen->GetNode()));
    ASSERT_TRUE(m_headless->StepUntil(
        [gacha] { return gacha->state() == GachaPopup::State::OTHERS_OPEN_ANIMATION_DELAY; }, 200));
    m_headless->Step();
    auto marked = [&](const GachaGiftElement* gift) {
        const engine::Node* ring = tessel::Utils::FindNode(gift->GetNode(), "SelectedMark");
        int drawn = 0;
        for (const auto& c : m_headless->DrawList().Commands())
            drawn += c.node && c.node->IsChildOf(ring) && c.color.a > 0.5f;
        return drawn;
    };
    EXPECT_GT(marked(chosen), 0) << "the chosen box is marked";
    EXPECT_EQ(marked(gacha->gifts()[1]), 0);
    EXPECT_EQ(marked(gacha->gifts()[2]), 0);

    ASSERT_TRUE(m_headless->StepUntil([gacha] { return gacha->awarded(); }, 200));
    m_headless->Step(6);
    const int won = Profile::instance->player().hints();
    EXPECT_GT(won, 2);
    EXPECT_EQ(counter->GetText(), "2") << "the counter waits for the collect";
    // Every piece of confetti is drawn before (under) the chosen prize's number.
    const auto& commands = m_headless->DrawList().Commands();
    const engine::Node* confetti = PopupNode("ConfettiEffect");
    const engine::Node* number = tessel::Utils::FindNode(chosen->GetNode(), "CounterText");
    int lastConfetti = -1, firstNumber = -1;
    for (size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].node && commands[i].node->IsChildOf(confetti))
            lastConfetti = static_cast<int>(i);
        if (firstNumber < 0 && commands[i].node == number) firstNumber = static_cast<int>(i);
    }
    ASSERT_GE(lastConfetti, 0) << "no confetti drawn";
    ASSERT_GE(firstNumber, 0);
    EXPECT_LT(lastConfetti, firstNumber);

    ASSERT_TRUE(
        m_headless->StepUntil([gacha] { return gacha->state() == GachaPopup::State::DONE; }));
    m_headless->Step(15);
    TapPopup("ButtonConfirm");
    m_headless->Step(10);
    EXPECT_EQ(Popup(), "");
    EXPECT_EQ(counter->GetText(), std::to_string(won));
}

}  // namespace
