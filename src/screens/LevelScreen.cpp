/*
 * Runs the current level in a loop of fade in, play and fade out, driven by Update. A completed
 * level only sets m_nextPending; Update then loads the next level in place without a fade, or
 * fades out and leaves the screen when there is none. The tutorial belongs to the loaded level and
 * is replaced with it.
 */
#include "screens/LevelScreen.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "play/Level.h"
#include "play/Tutorial.h"
#include "progress/LevelManager.h"
#include "ui/MenuFade.h"
#include "ui/ScreenManager.h"
#include "util/Utils.h"

namespace tessel {

void LevelScreen::OnInit() {
    Utils::BindComponent(m_level, "Level", GetNode());
    if (m_level) m_level->Init();
    // The token guards against a second subscription if OnInit runs again. The event is shared by
    // all levels, so the handler checks that the completed one is this screen's.
    if (!m_completeToken) {
        m_completeToken = Level::OnComplete.Subscribe([this](Level* level, bool) {
            if (level == m_level) m_nextPending = true;
        });
    }
}

void LevelScreen::OnShow(const Param&) {
    m_state = State::INITIAL;
    m_nextPending = false;
    StartLevel();
}

void LevelScreen::OnHide() {
    UnloadTutorial();
}

void LevelScreen::StartLevel() {
    // The old tutorial goes before any early return, so it cannot stay on top of a level that has
    // none or failed to load.
    UnloadTutorial();
    const LevelManager* levels = LevelManager::instance;
    if (!m_level || !levels || !levels->level()) return;
    m_level->Load(*levels->level(), levels->IsCurrentLevelComplete());
    const std::string& path = levels->level()->GetTutorial();
    if (path.empty()) return;
    m_tutorial = Tutorial::Load(path, m_level->GetNode()->GetParent(), m_level);
    if (!m_tutorial) engine::Log::Warning("The tutorial '" + path + "' could not be loaded");
}

void LevelScreen::UnloadTutorial() {
    if (!m_tutorial) return;
    // The node is switched off before it is destroyed, and the pointer is cleared so that a
    // repeated call does nothing.
    m_tutorial->GetNode()->SetActive(false);
    engine::Node::Destroy(m_tutorial->GetNode());
    m_tutorial = nullptr;
}

void LevelScreen::SetState(State state) {
    m_state = state;
    switch (state) {
        case State::FADING_IN:
            MenuFade::In(MenuFade::DURATION);
            break;
        case State::FADING_OUT:
            MenuFade::Out(MenuFade::DURATION);
            break;
        case State::DONE: {
            ScreenManager* screens = ScreenManager::instance;
            if (!screens) break;
            // Leaving happens once, on entering DONE, since Update does nothing in that state.
            // Without a screen to go back to, the main screen is opened.
            if (screens->canNavigateBack()) {
                screens->Back();
            } else {
                screens->SetScreen("main", true);
            }
            break;
        }
        case State::INITIAL:
        case State::IDLE:
            break;
    }
}

void LevelScreen::Update() {
    switch (m_state) {
        case State::INITIAL:
            SetState(State::FADING_IN);
            break;
        case State::FADING_IN:
            if (!MenuFade::Animating()) SetState(State::IDLE);
            break;
        case State::IDLE:
            // A completion that arrives during the fade in waits here until the screen is idle,
            // and it takes precedence over Escape in the same frame.
            if (m_nextPending) {
                // A frame after the completion, so every listener of it has run first.
                m_nextPending = false;
                LevelManager* levels = LevelManager::instance;
                if (levels && levels->LoadNextLevel()) {
                    StartLevel();
                } else {
                    SetState(State::FADING_OUT);
                }
            } else if (IsInputEnabled() && engine::Input::GetKeyDown(engine::Key::ESCAPE)) {
                OnClick("ButtonBack");
            }
            break;
        case State::FADING_OUT:
            if (!MenuFade::Animating()) SetState(State::DONE);
            break;
        case State::DONE:
            break;
    }
}

void LevelScreen::OnButtonClicked(const std::string& name) {
    // Presses during a fade are dropped, so the fade out cannot be started twice or the level
    // reset while leaving.
    if (m_state != State::IDLE || !m_level) return;
    if (name == "ButtonBack") {
        SetState(State::FADING_OUT);
    } else if (name == "ButtonReset") {
        m_level->Reset();
    } else if (name == "ButtonHint") {
        m_level->ShowHint(true, true);
    }
}

void LevelScreen::OnDestroy() {
    // The handler holds a plain pointer to this screen, so it has to be removed before the screen
    // is gone.
    Level::OnComplete.Unsubscribe(&m_completeToken);
    MenuScreen::OnDestroy();
}

}  // namespace tessel
