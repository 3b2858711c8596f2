/*
 * Ties the process-wide services (time, input, clock, audio, text, resources) to one front end for
 * an engine's lifetime and drives its frames. The constructor installs the services before it
 * builds the world and the event system over it. The destructor sends the quit broadcast while
 * both still exist, then takes them down and detaches the services. Shutdown clears m_running,
 * after which Step returns false without doing anything.
 */
#include "engine/Engine.h"

#include "engine/Application.h"
#include "engine/Atlas.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/DrawPass.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/Singletons.h"
#include "engine/Templates.h"
#include "engine/TextMetrics.h"
#include "engine/Time.h"

namespace engine {

Engine::Engine(const FrontEnd& frontEnd) : m_frontEnd(frontEnd) {
    s_current = this;
    Time::Reset();
    Input::Reset();
    Clock::SetSource(frontEnd.clock);
    Application::Install(frontEnd.platform, frontEnd.files);
    Random::SeedSession(frontEnd.platform);
    Resources::SetRoot(frontEnd.files, frontEnd.resourceRoot);
    TextMetrics::Install(frontEnd.text);
    Audio::Install(frontEnd.audio);
    Templates::ClearCache();
    Atlases::ClearCache();
    SceneLoader::CancelAll();
    RegisterEngineComponents();
    m_world = std::make_unique<World>();
    m_events = std::make_unique<EventSystem>(*m_world);
    m_world->SetNodeFreedListener([this](const Node* node) { m_events->Forget(node); });
}

Engine::~Engine() {
    Shutdown();
    SceneLoader::CancelAll();
    // The freed-node listener reaches through m_events, so the event system must outlive the
    // world. Its own destructor does not touch the world it refers to.
    m_world.reset();
    m_events.reset();
    Clock::SetSource(nullptr);
    Application::Install(nullptr, nullptr);
    TextMetrics::Install(nullptr);
    Audio::Install(nullptr);
    // The front end's file system goes with it; a later lookup must find nothing, not a freed one.
    Resources::SetRoot(nullptr, "");
    if (s_current == this) s_current = nullptr;
    // What the game built while this engine ran goes with it: the next engine of this process
    // starts as a new process would.
    Singletons::ResetRun();
}

void Engine::Shutdown() {
    if (!m_running) return;
    // Cleared before the broadcast, so a quit handler that calls Shutdown again returns at once
    // instead of broadcasting twice.
    m_running = false;
    m_world->BroadcastQuit();
}

bool Engine::Step(float unscaledDelta) {
    if (!m_running) return false;
    Time::Advance(unscaledDelta);
    Audio::Backend().Update(unscaledDelta);
    m_input.Clear();
    // A false Poll only requests the quit; the frame still goes on through RunFrame before the
    // check below acts.
    if (m_frontEnd.input && !m_frontEnd.input->Poll(m_input)) Application::Quit();
    Input::TakeInjected(m_input);
    Input::BeginFrame(m_input);
    if (m_input.pauseChanged && m_input.paused != m_paused) {
        m_paused = m_input.paused;
        m_world->BroadcastPause(m_paused);
    }
    m_events->Process(m_input);
    SceneLoader::Step();
    m_world->RunFrame();
    if (Application::IsQuitRequested()) {
        Shutdown();
        return false;
    }
    m_world->StartPending();
    DrawPass::Build(*m_world, m_drawList);
    if (m_frontEnd.renderer) m_frontEnd.renderer->Present(m_drawList);
    return true;
}

}  // namespace engine
