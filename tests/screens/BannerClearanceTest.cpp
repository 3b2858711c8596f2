#include <gtest/gtest.h>

#include <string>

#include "GameScreenFixture.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/RectMask.h"
#include "engine/World.h"
#include "engine/ui/Selectable.h"
#include "platform/services/HouseAdsService.h"
#include "ui/framework/MenuScreen.h"

// With the banner on screen, the player can see and tap every control of the menus and the
// game: nothing hides under the strip, on the usual canvas and on a tall phone's.
namespace {

using gamescreentest::GameScreenFlow;
using Mode = tessel::LevelManager::Mode;
using tessel::Profile;
using tessel::ProfileProgress;

class BannerClearance : public GameScreenFlow {
protected:
    BannerClearance() {
        engine::services::Install({.mediation = &m_ads, .notifications = &m_reminders});
    }
    ~BannerClearance() override {
        m_headless.reset();
        engine::services::Install({});
    }

    // The part of a node the player sees: its box cut by the masks (scroll views) above it.
    static engine::Rect Visible(const engine::Node* node) {
        engine::Rect shown = node->GetWorldBounds();
        for (const engine::Node* up = node->GetParent(); up; up = up->GetParent()) {
            if (up->GetComponent<engine::RectMask>())
                shown = engine::Rect::Intersect(shown, up->GetWorldBounds());
        }
        return shown;
    }

    // Every button of the screen on show: wholly clear of the banner, inside the canvas, and a
    // tap on the centre of one shown whole reaches it. Returns how many were tapped.
    int ExpectButtonsClear(const std::string& screen) {
        SCOPED_TRACE(screen);
        const engine::Node* banner = m_ads.Banner();
        if (!banner) {
            ADD_FAILURE() << "no banner";
            return 0;
        }
        const engine::Rect strip = banner->GetWorldBounds();
        const engine::World& world = *engine::World::Current();
        const engine::Vector2 canvas = world.GetCanvasSize();
        // Controls stay out of a notch and off a home bar.
        const engine::SafeAreaInsets& inset = world.GetSafeArea();
        const engine::Rect whole{inset.left, inset.bottom, canvas.x - inset.left - inset.right,
                                 canvas.y - inset.top - inset.bottom};
        tessel::MenuScreen* menu = tessel::ScreenManager::instance->GetScreen(screen);
        int reached = 0;
        for (engine::Button* button : menu->GetNode()->GetComponentsInChildren<engine::Button>()) {
            const engine::Node* node = button->GetNode();
            const engine::Rect box = node->GetWorldBounds();
            const engine::Rect shown = Visible(node);
            if (shown.width <= 0.5f || shown.height <= 0.5f) continue;  // scrolled out of view
            const std::string what = node->GetParent()->GetName() + "/" + node->GetName();
            const engine::Rect under = engine::Rect::Intersect(shown, strip);
            EXPECT_TRUE(under.width <= 0.0f || under.height <= 0.0f)
                << what << " lies under the banner (bottom " << shown.y << ", banner top "
                << strip.YMax() << ")";
            const engine::Rect inside = engine::Rect::Intersect(shown, whole);
            EXPECT_NEAR(inside.width * inside.height, shown.width * shown.height, 1.0f)
                << what << " leaves the canvas or its safe area";
            // A button cut by its list's edge is reached by scrolling, not where it stands.
            if (shown.width < box.width - 0.5f || shown.height < box.height - 0.5f) continue;
            const engine::Vector2 centre = box.Center();
            const engine::Graphic* hit = engine::EventSystem::Current()->Raycast(centre);
            EXPECT_TRUE(hit && hit->GetNode()->IsChildOf(node))
                << "a tap on " << what << " reaches "
                << (hit ? hit->GetNode()->GetName() : "nothing");
            ++reached;
        }
        return reached;
    }

    void Open(const std::string& screen) {
        tessel::ScreenManager::instance->SetScreen(screen, screen == "main");
        ASSERT_TRUE(m_headless->StepUntil(
            [&] { return tessel::ScreenManager::instance->currentScreenName() == screen; }));
        m_headless->Step(60);  // the fade is over
    }

    platform::HouseAdsService m_ads;
};

TEST_F(BannerClearance, EveryButtonOfTheMenusAndTheGameIsClearOfTheBannerAndAnswersATap) {
    const struct {
        float height;
        engine::SafeAreaInsets inset;
    } SHAPES[] = {{1920, {}}, {2340, {}}, {2340, {0, 0, 130, 90}}};
    for (const auto& [height, inset] : SHAPES) {
        SCOPED_TRACE(testing::Message() << "1080 x " << height << ", safe area top " << inset.top
                                        << " bottom " << inset.bottom);
        LaunchWith([] {
            SetWorld(Mode::BASIC, "basic-world-01", 3);
            Profile::instance->player().SetLevelsCompleted(3);
        });
        m_headless->GetWorld().SetCanvasSize({1080, height});
        m_headless->GetWorld().SetSafeArea(inset);
        m_headless->Step(2);
        ASSERT_NE(m_ads.Banner(), nullptr) << "the game screen shows the banner";
        EXPECT_GE(ExpectButtonsClear("game"), 5);
        Open("main");
        EXPECT_GE(ExpectButtonsClear("main"), 4);
        Open("worldSelection");
        EXPECT_GE(ExpectButtonsClear("worldSelection"), 3);
        auto* levels = tessel::LevelManager::instance.get();
        levels->SetMode(Mode::BASIC);
        levels->SetWorld(levels->GetWorld(Mode::BASIC, "basic-world-01"));
        Open("levelSelection");
        EXPECT_GE(ExpectButtonsClear("levelSelection"), 10);
    }
}

// The banner takes taps but is no control of the game: Tab walks past it and the arrows never
// land on it, while the game's own buttons are all still reached.
TEST_F(BannerClearance, TabAndTheArrowsPassOverTheBanner) {
    LaunchWith([] {
        SetWorld(Mode::BASIC, "basic-world-01", 3);
        Profile::instance->player().SetLevelsCompleted(3);
    });
    m_headless->Step(2);
    const engine::Node* banner = m_ads.Banner();
    ASSERT_NE(banner, nullptr);
    for (const std::string screen : {"game", "main"}) {
        SCOPED_TRACE(screen);
        if (screen != "game") Open(screen);
        auto* events = engine::EventSystem::Current();
        const size_t count = events->FocusCandidates().size();
        EXPECT_GE(count, 3u);
        for (const engine::Selectable* control : events->FocusCandidates())
            EXPECT_FALSE(control->GetNode()->IsChildOf(banner));
        for (size_t i = 0; i < count + 1; ++i) {
            m_headless->PressKey(engine::Key::TAB);
            m_headless->Step();
            ASSERT_NE(events->GetSelected(), nullptr);
            EXPECT_FALSE(events->GetSelected()->IsChildOf(banner));
        }
        for (int i = 0; i < 6; ++i) {
            m_headless->PressKey(engine::Key::DOWN);
            m_headless->Step();
            ASSERT_NE(events->GetSelected(), nullptr);
            EXPECT_FALSE(events->GetSelected()->IsChildOf(banner)) << "down " << i;
        }
    }
}

}  // namespace
