#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "GameScreenFixture.h"
#include "engine/DrawList.h"
#include "engine/Log.h"
#include "generator/LevelGeneratorParams.h"
#include "localisation/StringManager.h"
#include "progress/DailyBonusManager.h"
#include "ui/tween/FadeZoomAnimation.h"

namespace {

using gamescreentest::GameScreenFlow;

// Runs `action` in its next frame, as the game opens its popups from its own updates.
class InFrame : public engine::Component {
public:
    std::function<void()> action;

protected:
    void Update() override {
        if (auto run = std::exchange(action, nullptr)) run();
    }
};

bool Under(const engine::Node* node, const engine::Node* root) {
    for (; node; node = node->GetParent())
        if (node == root) return true;
    return false;
}

// What the popup named `name` draws in its first frame that is not as it should be at its start:
// a text that is still a string identifier, or an element of a fade-zoom animation that has not
// run drawn anywhere but at its start pose.
std::vector<std::string> UnbuiltParts(const engine::DrawList& list, const tessel::Popup& popup) {
    std::vector<std::string> faults;
    const tessel::StringManager* strings = tessel::StringManager::instance;
    for (const engine::DrawCommand& c : list.Commands()) {
        if (!Under(c.node, popup.GetNode())) continue;
        if (c.kind == engine::DrawCommand::Kind::TEXT && strings) {
            const auto text = strings->GetString(c.text);
            if (text && *text != c.text) faults.push_back("the identifier " + c.text);
        }
        if (c.kind != engine::DrawCommand::Kind::QUAD && c.kind != engine::DrawCommand::Kind::TEXT)
            continue;
        for (const engine::Node* n = c.node; n && n != popup.GetNode(); n = n->GetParent()) {
            const auto* zoom = n->GetComponent<tessel::FadeZoomAnimation>();
            if (!zoom || zoom->done()) continue;
            if (std::fabs(n->GetLocalScale().x - zoom->zoomStart) > 1e-3f)
                faults.push_back(n->GetName() + " at scale " +
                                 std::to_string(n->GetLocalScale().x));
            if (zoom->alphaStart == 0.0f && c.color.a > 1e-3f)
                faults.push_back(n->GetName() + " seen before it appears");
        }
    }
    return faults;
}

// Every popup the game shows is translated and posed at its start in the very frame that first
// shows it, the first time and every later time.
TEST_F(GameScreenFlow, EveryPopupIsTranslatedAndPosedAtItsStartInItsFirstFrame) {
    LaunchWith([] {});
    tessel::LevelGeneratorParams params = tessel::LevelGeneratorParams::Defaults(1);
    const tessel::DailyBonusTier* tier = &tessel::DailyBonusManager::instance->tiers().front();
    tessel::PopupManager* popups = tessel::PopupManager::instance;
    auto* inFrame = engine::Node::Create("InFrame")->AddComponent<InFrame>();
    for (int round = 0; round < 2; ++round) {
        for (const std::string& name : popups->GetPopupNames()) {
            SCOPED_TRACE(name + (round ? ", shown again" : ", first showing"));
            tessel::Param param = std::nullopt;
            if (name == "levelComplete") param = tessel::MakeParam("gachaProgress", true);
            if (name == "gacha") param = tessel::MakeParam("gachaPackID", std::string("progress"));
            if (name == "dailyBonusTierLocked") param = tessel::MakeParam("tier", tier);
            if (name == "levelGeneratorSettings")
                param = tessel::MakeParam("generatorParams", &params);
            inFrame->action = [&] { popups->Show(name, {}, param, true, false); };
            m_headless->Step();
            tessel::Popup* popup = popups->GetCurrentPopup();
            ASSERT_NE(popup, nullptr);
            const auto faults = UnbuiltParts(m_headless->DrawList(), *popup);
            EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
            // Played through, then closed.
            m_headless->Step(120);
            popups->Close();
            m_headless->Step(2);
        }
    }
}

// The gift icon by the progress bar rests at its own size: before, during and after the bar
// fills, as long as the bar does not fill up.
TEST_F(GameScreenFlow, TheGiftIconOfTheLevelCompletePopupRestsAtItsOwnSize) {
    LaunchWith([] {});
    Solve();
    engine::Node* icon = PopupNode("NextHintIconAnimation");
    ASSERT_NE(icon, nullptr);
    for (int frame = 0; frame < 90; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_FLOAT_EQ(icon->GetLocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(PopupNode("NextHintIcon")->GetLocalScale().x, 1.0f);
        m_headless->Step();
    }
}

}  // namespace

namespace {

using gamescreentest::GameScreenFlow;

// The rating popup's button opens the shipped store page like the settings open their
// documents: the address is resolved into the game's data and handed to the desktop's opener
// (here a folder with no opener in it, so nothing starts).
TEST_F(GameScreenFlow, TheRatingButtonOpensTheConfiguredPageLikeTheSettingsDocuments) {
    LaunchWith([] {});
    const std::string empty = test_support::FreshDataDir("no-opener");
    const char* path = std::getenv("PATH");
    const std::string savedPath = path ? path : "";
    for (const char* popup : {"settings", "rateUs"}) {
        SCOPED_TRACE(popup);
        tessel::PopupManager::instance->Show(popup);
        m_headless->Step(15);
        engine::LogCapture log;
        ::setenv("PATH", empty.c_str(), 1);
        TapPopup(std::string(popup) == "rateUs" ? "ButtonRate" : "ButtonPrivacyPolicy");
        m_headless->Step();
        ::setenv("PATH", savedPath.c_str(), 1);
        EXPECT_FALSE(log.Contains(engine::LogLevel::WARNING, "Refusing to open"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "Could not start 'xdg-open'"))
            << "handed to the opener";
        tessel::PopupManager::instance->Close();
        m_headless->Step(2);
    }
}

}  // namespace
