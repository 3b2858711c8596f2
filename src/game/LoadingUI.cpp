/*
 * Drives the loading bar by copying the Loader's progress into the fill image late in each frame.
 * Bind finds the Loader and the two child components, and may run again because it looks up just
 * what is still unset. The Loader destroys itself when start-up ends, so ShowProgress reaches it
 * through LiveLoader.
 */
#include "game/LoadingUI.h"

#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "game/Loader.h"
#include "util/Utils.h"

namespace tessel {

void LoadingUI::Awake() {
    Bind();
}

void LoadingUI::Bind() {
    if (!m_loader) {
        if (engine::World* world = engine::World::Current()) {
            world->WalkAll(true, [&](const engine::Node& node) {
                // Each visit overwrites m_loader, so the walk has to end at the first hit, which
                // the false result asks for.
                m_loader = node.GetComponent<Loader>();
                return m_loader == nullptr;
            });
        }
        if (m_loader) m_loaderLife = m_loader->LifeToken();
    }
    if (!m_progressContainer)
        Utils::BindComponent(m_progressContainer, "ProgressContainer", GetNode());
    if (!m_progressFill) Utils::BindComponent(m_progressFill, "ProgressFill", GetNode());
}

void LoadingUI::Start() {
    Bind();  // the Loader may have been made after this component
    m_lastUpdateTime = engine::Clock::UtcNow();
    SetState(State::PROGRESS_SHOWING);
}

void LoadingUI::Update() {
    const engine::DateTime now = engine::Clock::UtcNow();
    m_timer += static_cast<float>(now.SecondsSince(m_lastUpdateTime));
    m_lastUpdateTime = now;
}

void LoadingUI::LateUpdate() {
    if (m_state == State::PROGRESS_SHOWING) ShowProgress();
}

void LoadingUI::SetState(State state) {
    m_state = state;
    m_timer = 0.0f;
    if (state == State::PROGRESS_SHOWING) {
        if (m_progressContainer) m_progressContainer->SetAlpha(1.0f);
        ShowProgress();
    }
}

const Loader* LoadingUI::LiveLoader() const {
    // The order matters: the token is checked before the raw pointer is used, since IsDestroyed
    // reads the Loader itself.
    if (!m_loader || m_loaderLife.expired() || m_loader->IsDestroyed()) return nullptr;
    return m_loader;
}

void LoadingUI::ShowProgress() {
    // Once the Loader is gone the bar stays where it was; the game's screens cover it.
    if (const Loader* loader = LiveLoader(); loader && m_progressFill) {
        m_progressFill->SetFillAmount(loader->progress());
    }
}

}  // namespace tessel
