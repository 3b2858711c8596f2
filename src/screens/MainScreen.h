#pragma once

#include <cstdint>
#include <string>

#include "engine/DateTime.h"
#include "ui/MenuScreen.h"

namespace engine {
class Node;
}

namespace tessel {

// The hub: the basic and the rotation mode, the daily bonus (with a badge while one waits) and
// the settings.
class MainScreen : public MenuScreen {
public:
    enum class State : int32_t { INITIAL = 0, FADING_IN = 1, IDLE = 2, FADING_OUT = 3, DONE = 4 };
    static constexpr double DAILY_BONUS_CHECK_INTERVAL = 1.0;  // seconds

    State GetState() const { return m_state; }

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override {}
    void OnButtonClicked(const std::string& name) override;
    void Update() override;

private:
    void SetState(State state);
    void RefreshBadge();
    void OnDailyBonusPopupClosed(bool canceled, const Param& param);

    State m_state = State::INITIAL;
    engine::Node* m_dailyBonusButton = nullptr;
    engine::Node* m_dailyBonusNotification = nullptr;
    engine::DateTime m_lastDailybonusCheck;
    std::string m_nextScreen;
};

}  // namespace tessel
