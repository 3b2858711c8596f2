/*
 * Runs the hub menu: mode buttons lead to the world selection, and the other buttons open popups.
 * OnShow sets the daily-bonus button and its badge, and RefreshBadge keeps the badge current from
 * OnFadeIn and WhileIdle, at most once per interval. A tier chosen in the daily-bonus popup comes
 * back through OnDailyBonusPopupClosed, which loads its level and leaves for the game.
 */
#include "screens/MainScreen.h"

#include "engine/Clock.h"
#include "engine/Node.h"
#include "progress/DailyBonusManager.h"
#include "progress/DailyBonusTier.h"
#include "progress/LevelManager.h"
#include "screens/MenuSupport.h"
#include "screens/ScreenServices.h"
#include "ui/framework/PopupManager.h"
#include "ui/framework/ScreenManager.h"
#include "util/Utils.h"

namespace tessel {

namespace {
// The tier the daily-bonus popup hands back, whichever way it was stored.
std::string TierID(const Param& param) {
    // Each failure here ends in an empty ID, which OnDailyBonusPopupClosed takes as no choice.
    if (!param) return {};
    const auto it = param->find("tier");
    if (it == param->end()) return {};
    const std::any& value = it->second;
    // any_cast matches the exact stored type, so a value, a const pointer, a plain pointer and a
    // string each need their own test. The pointer form used here returns null on a mismatch
    // instead of throwing. DailyBonusPopup closes with a const pointer.
    if (const auto* tier = std::any_cast<DailyBonusTier>(&value)) return tier->id;
    if (const auto* tier = std::any_cast<const DailyBonusTier*>(&value))
        return *tier ? (*tier)->id : "";
    if (const auto* tier = std::any_cast<DailyBonusTier*>(&value)) return *tier ? (*tier)->id : "";
    if (const auto* id = std::any_cast<std::string>(&value)) return *id;
    return {};
}
}  // namespace

void MainScreen::OnInit() {
    Utils::BindObject(m_dailyBonusButton, "ButtonDailyBonus", GetNode());
    // The badge is searched for under the button, so it can only be bound once the button was
    // found.
    if (m_dailyBonusButton)
        Utils::BindObject(m_dailyBonusNotification, "Notification", m_dailyBonusButton);
}

void MainScreen::OnShow(const Param&) {
    const DailyBonusManager* daily = DailyBonusManager::instance;
    if (m_dailyBonusButton) m_dailyBonusButton->SetActive(daily && daily->IsUnlocked());
    if (m_dailyBonusNotification)
        m_dailyBonusNotification->SetActive(daily && daily->IsAvailable());
    // The badge was set just above, so the interval starts now and the next check waits its full
    // length.
    m_lastDailybonusCheck = engine::Clock::Now();
    Restart();
}

void MainScreen::WhileIdle() {
    // The hint waits until input is enabled, while the badge is refreshed either way.
    if (IsInputEnabled()) MenuSupport::AwardNotificationHint();
    RefreshBadge();
}

void MainScreen::Finish(const std::string& next) {
    ScreenServices::SetScreen(next, false);
}

void MainScreen::RefreshBadge() {
    if (!m_dailyBonusButton || !m_dailyBonusButton->IsActiveSelf()) return;
    const engine::DateTime now = engine::Clock::Now();
    // With a last check at 10.0 seconds, a call at 10.4 returns here and one at 11.0 goes on.
    if (now.SecondsSince(m_lastDailybonusCheck) < DAILY_BONUS_CHECK_INTERVAL) return;
    m_lastDailybonusCheck = now;
    const DailyBonusManager* daily = DailyBonusManager::instance;
    if (m_dailyBonusNotification)
        m_dailyBonusNotification->SetActive(daily && daily->IsAvailable());
}

void MainScreen::OnButtonClicked(const std::string& name) {
    if (!Idle()) return;
    LevelManager* levels = LevelManager::instance;
    if (name == "ButtonBasicMode" || name == "ButtonRotationMode") {
        // The mode is set before leaving because the level screen reads it from LevelManager.
        if (levels)
            levels->SetMode(name == "ButtonBasicMode" ? LevelManager::Mode::BASIC
                                                      : LevelManager::Mode::ROTATION);
        LeaveFor("worldSelection");
    } else if (name == "ButtonDailyBonus") {
        if (PopupManager* popups = PopupManager::instance) {
            // The popup may close after this screen is gone, so the callback goes through a Ref
            // and tests it.
            engine::Ref<MainScreen> self(this);
            popups->Show("dailyBonus", [self](bool canceled, const Param& param) {
                if (MainScreen* screen = self.Get())
                    screen->OnDailyBonusPopupClosed(canceled, param);
            });
        }
    } else if (name == "ButtonSettings") {
        ScreenServices::ShowPopup("settings");
    }
}

void MainScreen::OnDailyBonusPopupClosed(bool canceled, const Param& param) {
    if (canceled) return;
    const std::string tier = TierID(param);
    DailyBonusManager* daily = DailyBonusManager::instance;
    // The level must load first; on failure the player stays in the hub.
    if (tier.empty() || !daily || !daily->LoadLevel(tier)) return;
    LeaveFor("game");
}

}  // namespace tessel
