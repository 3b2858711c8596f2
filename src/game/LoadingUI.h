#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace tessel {

class Loader;

// The start scene's loading bar: "ProgressFill" shows the Loader's progress while the Loader
// lives; "ProgressContainer" holds it.
class LoadingUI : public engine::Component {
public:
    enum class State { PROGRESS_SHOWING = 0, DONE = 1 };  // nothing enters DONE

    State GetState() const { return m_state; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // The bar follows the Loader after it has moved this frame, so it never lags a frame.
    void LateUpdate() override;

private:
    void SetState(State state);
    void Bind();
    // The Loader while it lives, else null.
    const Loader* LiveLoader() const;
    void ShowProgress();

    const Loader* m_loader = nullptr;
    std::weak_ptr<const void> m_loaderLife;
    engine::CanvasGroup* m_progressContainer = nullptr;
    engine::Image* m_progressFill = nullptr;
    State m_state = State::PROGRESS_SHOWING;
    float m_timer = 0.0f;
    engine::DateTime m_lastUpdateTime;
};

}  // namespace tessel
