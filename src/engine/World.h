#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Component;
class Node;
class Scene;

// Canvas units at each edge that the device covers or reserves (a phone's notch, its home bar).
struct SafeAreaInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    bool operator==(const SafeAreaInsets&) const = default;
};

// All loaded scenes and the per-frame lifecycle pass over them. One world exists while the
// engine runs; Current() is that world.
class World {
public:
    static constexpr Vector2 REFERENCE_CANVAS{1080.0f, 1920.0f};

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return s_current; }

    Scene* CreateScene(const std::string& name);
    Scene* GetScene(const std::string& name) const;
    Scene* GetActiveScene() const { return m_activeScene; }
    void SetActiveScene(Scene* scene) { m_activeScene = scene; }
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return m_scenes; }

    Vector2 GetCanvasSize() const { return m_canvasSize; }
    void SetCanvasSize(Vector2 size);
    // Set by the front end; nodes marked to stay in the safe area lay out inside these insets.
    const SafeAreaInsets& GetSafeArea() const { return m_safeArea; }
    void SetSafeArea(const SafeAreaInsets& insets);

    // One lifecycle pass: Start for components not yet started, Update, LateUpdate, then the
    // destructions requested during the frame.
    void RunFrame();
    // Starts what became active during the frame, before the frame is drawn: nothing is ever
    // drawn before its own first-frame set-up has posed it.
    void StartPending();
    void ProcessDestroyed();
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // Every node of every scene in draw order, active ones only unless asked.
    template <class F>
    void WalkAll(bool includeInactive, F&& visit) const;

    // Told about every node just before it is freed (the pointer router forgets it).
    void SetNodeFreedListener(std::function<void(const Node*)> listener) {
        m_nodeFreed = std::move(listener);
    }

    // Called from Node; not for game code.
    void QueueDestroy(Node* node);
    void QueueDestroy(Component* component);

private:
    void CollectLive(std::vector<Component*>& out) const;

    static inline World* s_current = nullptr;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    Scene* m_activeScene = nullptr;
    Vector2 m_canvasSize = REFERENCE_CANVAS;
    SafeAreaInsets m_safeArea;
    std::vector<Node*> m_destroyNodes;
    std::vector<Component*> m_destroyComponents;
    std::vector<Component*> m_frameList;  // reused each frame
    World* m_previous = nullptr;
    std::function<void(const Node*)> m_nodeFreed;
};

}  // namespace engine

#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {
template <class F>
void World::WalkAll(bool includeInactive, F&& visit) const {
    for (const auto& scene : m_scenes) {
        for (const auto& root : scene->Roots()) {
            if (!root->Walk(includeInactive, visit)) return;
        }
    }
}
}  // namespace engine
