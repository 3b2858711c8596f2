#pragma once

#include <array>
#include <cstdint>

#include "ui/framework/MenuScreen.h"

namespace engine {
class CanvasGroup;
class Label;
class Node;
}  // namespace engine

namespace tessel {

// The first screen: the loading bar fades away, a first-time player accepts the terms and the
// privacy notice, and then the player goes straight into the first level, or to the main screen
// once that level is solved.
class SplashScreen : public MenuScreen {
public:
    enum class State : int32_t {
        INITIAL = 0,
        PROGRESS_BAR_FADING_OUT = 1,
        PROGRESS_BAR_FADING_OUT_DELAY = 2,
        CONSENT_POPUP = 3,
        FADING_OUT = 4,
        DONE = 5
    };
    static constexpr std::array<float, 6> STATE_DURATION = {0.0f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f};

    State GetState() const { return m_state; }

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override {}
    void OnButtonClicked(const std::string& name) override;
    void Update() override;

private:
    void SetState(State state);
    void CheckLinks();

    State m_state = State::INITIAL;
    float m_timer = 0.0f;
    engine::CanvasGroup* m_progressContainer = nullptr;
    engine::Node* m_consentContainer = nullptr;
    engine::Label* m_consentBody = nullptr;
};

}  // namespace tessel
