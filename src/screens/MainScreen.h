#pragma once

#include <cstdint>
#include <string>

#include "engine/DateTime.h"
#include "screens/FadingMenuScreen.h"

namespace engine {
class Node;
}

namespace tessel {

// The hub: the basic and the rotation mode, the daily bonus (with a badge while one waits) and
// the settings.
class MainScreen : public FadingMenuScreen {
public:
    static constexpr double DAILY_BONUS_CHECK_INTERVAL = 1.0;  // seconds

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override {}
    void OnButtonClicked(const std::string& name) override;
    void OnFadeIn() override { RefreshBadge(); }
    void WhileIdle() override;
    void Finish(const std::string& next) override;

private:
    void RefreshBadge();
    void OnDailyBonusPopupClosed(bool canceled, const Param& param);

    engine::Node* m_dailyBonusButton = nullptr;
    engine::Node* m_dailyBonusNotification = nullptr;
    engine::DateTime m_lastDailybonusCheck;
};

}  // namespace tessel
