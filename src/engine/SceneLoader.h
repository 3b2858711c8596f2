#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"

namespace engine {

class Node;
class Scene;

// A scene load in progress. Progress climbs over a few frames; done once the scene's objects
// are in the world and awake.
class AsyncOperation {
public:
    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    bool Failed() const { return m_failed; }
    Scene* GetScene() const { return m_scene; }

private:
    friend class SceneLoader;
    std::string m_name;
    int m_stage = 0;
    float m_progress = 0.0f;
    bool m_done = false;
    bool m_failed = false;
    Scene* m_scene = nullptr;
    std::shared_ptr<const Json> m_document;
    std::vector<std::unique_ptr<Node>> m_roots;
};

// Scenes are templates under "Scenes/": { "roots": [ node, node, ... ] }, loaded beside the
// scenes already there.
class SceneLoader {
public:
    // Loads at once; null, with the reason logged, when the scene is missing or malformed.
    static Scene* Load(const std::string& name);
    // Starts a load that the engine advances once per frame.
    static std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);
    // Advances every pending load by one step; the engine calls it each frame.
    static void Step();
    static bool HasPending();
    static void CancelAll();

private:
    static void Advance(AsyncOperation& op);
};

}  // namespace engine
