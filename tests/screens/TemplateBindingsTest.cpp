#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/Input.h"
#include "ui/framework/ScreenManager.h"
#include "util/Utils.h"

namespace {

using gamescreentest::GameScreenFlow;
using tessel::LevelManager;
using tessel::Utils;

// Every screen and popup of the game is built from its template, and every level with a
// tutorial is played: each part a component looks up by name must be there. A renamed node in
// a template would otherwise just switch a feature off.
TEST_F(GameScreenFlow, EveryScreenAndPopupTemplateHasEveryPartItsComponentsBind) {
    Utils::BindingWatch watch;
    LaunchWith([] {});
    for (const auto& [mode, world] :
         {std::pair{LevelManager::Mode::BASIC, "basic-world-01"},
          std::pair{LevelManager::Mode::BASIC, "basic-world-02"},
          std::pair{LevelManager::Mode::ROTATION, "rotation-world-01"}}) {
        SetWorld(mode, world, 0);
        PlayLevel(mode, world, 0);
        m_headless->Step(30);
    }
    for (const std::string& name : tessel::ScreenManager::instance->GetScreenNames()) {
        SCOPED_TRACE(name);
        tessel::ScreenManager::instance->SetScreen(name, false);
        m_headless->Step(30);
    }
    for (const std::string& name : tessel::PopupManager::instance->GetPopupNames()) {
        SCOPED_TRACE(name);
        tessel::PopupManager::instance->Show(name);
        m_headless->Step(30);
        tessel::PopupManager::instance->Close();
        m_headless->Step(30);
    }
    EXPECT_GT(watch.bindings().size(), 100u) << "the game should have been built under the watch";
    std::string misses;
    for (const auto& miss : watch.Misses())
        misses += "\n  '" + miss.name + "' under '" + miss.under + "'";
    EXPECT_TRUE(misses.empty()) << "bindings that found nothing:" << misses;
}

// The designers' workbench: its screen, its settings popup and its statistics panel.
TEST(TemplateBindings, TheWorkbenchTemplatesHaveEveryPartTheirComponentsBind) {
    Utils::BindingWatch watch;
    {
        platform::Headless headless(
            {TESSEL_RESOURCES_DIR, test_support::FreshDataDir("workbench-bindings")});
        tessel::Loader::SetFirstScreen("workbench", "");
        tessel::Boot("Start");
        ASSERT_TRUE(headless.StepUntil([] {
            return tessel::PopupManager::instance &&
                   tessel::PopupManager::instance->currentPopupName() == "levelGeneratorSettings";
        }));
        headless.Step(30);
        headless.PressKey(engine::Key::RETURN);  // generates a level into the screen
        headless.Step(30);
        tessel::Loader::SetFirstScreen("", "");
    }
    EXPECT_GT(watch.bindings().size(), 20u);
    std::string misses;
    for (const auto& miss : watch.Misses())
        misses += "\n  '" + miss.name + "' under '" + miss.under + "'";
    EXPECT_TRUE(misses.empty()) << "bindings that found nothing:" << misses;
    tessel::Config::instance->Reset();
}

}  // namespace
