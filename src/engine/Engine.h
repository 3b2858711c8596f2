#pragma once

#include <memory>

#include "engine/DrawList.h"
#include "engine/EventSystem.h"
#include "engine/FrontEnd.h"
#include "engine/Input.h"
#include "engine/World.h"

namespace engine {

// The frame loop's body. A front end creates one engine and calls Step once per frame; the
// engine owns the world and runs, in this order each frame:
//
//   1. time advances by the frame's unscaled step, and so do the sounds of the audio backend
//   2. the front end's input is read, then what the game injected; pause changes are broadcast
//   3. the pointer is routed (down, up, click, enter, exit, drag)
//   4. pending scene loads advance one stage
//   5. Start, Update and LateUpdate run; destructions requested during the frame happen
//   6. if the game asked to quit, OnApplicationQuit runs and Step returns false
//   7. the draw list is built and handed to the renderer
class Engine {
public:
    explicit Engine(const FrontEnd& frontEnd);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return s_current; }

    bool Step(float unscaledDelta);
    bool IsRunning() const { return m_running; }
    // Sends OnApplicationQuit once (if the game has not quit already) and stops.
    void Shutdown();

    World& GetWorld() { return *m_world; }
    EventSystem& GetEventSystem() { return *m_events; }
    const DrawList& GetDrawList() const { return m_drawList; }
    const FrontEnd& GetFrontEnd() const { return m_frontEnd; }

private:
    static inline Engine* s_current = nullptr;
    FrontEnd m_frontEnd;
    std::unique_ptr<World> m_world;
    std::unique_ptr<EventSystem> m_events;
    DrawList m_drawList;
    InputFrame m_input;
    bool m_running = true;
    bool m_paused = false;
};

}  // namespace engine
